// Periodic service orders of 1,000 due contracts with two equipment rows
// each (a header, two items, a service line and two audit rows per order,
// each order its own unit of work), through the automatic mode of LancaOrdemServico,
// against the replay of its own statements through the engine's interface
// and against inserting the same rows through host/db directly (prepared
// statements, a commit per order), in the same run; then 100 on a database
// with forced writes (each commit waits for the disk). Prints orders per
// second, the ratios and the statements and prepares each order costs.

#include "data/uDataTec.h"
#include "data/uDataTecOSAutomatica.h"
#include "host/Udmglobal.h"
#include "host/db/Database.h"
#include "host/ui/ScriptedDialogs.h"

#include "bench/BenchLote.h"

#include <QApplication>

#include <cstdio>

namespace {

// Customer code shared by the base data and the direct writes so their keys match: "C" and the
// contract number padded with zeros to at least four digits, so contract 7 gives "C0007" and
// contract 12345 gives "C12345".
QString cliente(int contrato) { return QString("C%1").arg(contrato, 4, 10, QChar('0')); }

// Builds the data the runs read and leaves it in place across rounds: the default service product
// and equipment parameters, one service product priced 120, the status 1 the orders use, two
// equipment models, and, per contract, a customer, a contract and two equipment rows.
void preparaBase(TdmGlobal& global, host::db::Transaction& tr, int contratos)
{
    global.SetParametro("ATSERVICOPADRAO", "S0001");
    global.SetParametro("ATEQUIPAMENTOPADRAO", "0");
    host::db::executeSql(tr, "insert into ACEC1101 (CODIGO, DESCRICAO, UNIDADE_MEDIDA, GRUPO, COM_FAB_S_FS, PCO_VENDA)"
                             " values ('S0001', 'Manutenção preventiva', 'UN', 'SRV', '7', 120)");
    host::db::executeSql(tr, "insert into AATC01AS (ASCODIGO, ASDESCRICAO, ASTIPO, ASID) values (1, 'Aberta', 'I', 'A')");
    for (int m = 1; m <= 2; ++m)
        host::db::executeSql(tr, "insert into AATC03AE (AECODIGO, AEDESCRICAO, AEMARCA, AEMODELO) values (:M, :D, 'Marca',"
                                 " 'Modelo')",
                             {{"M", m}, {"D", QString("Equipamento %1").arg(m)}});
    // Prepared once and executed once per contract, with only the parameters changing.
    host::db::Statement cli(tr, "insert into AUGC0301 (CODIGO_CLIENTE, NOME, TIPO_CLIENTE) values (:C, :N, '1')");
    host::db::Statement ctr(tr, "insert into AATC05AC (ACCODIGO, CLCODIGO, ACCONTRATANTE, ACCODIGOINTEGRACAO, ACAPROVAIP,"
                                " ACDATAIMPLANTACAO, ACDATAVALIDADE, ACDATABASE) values (:A, :C, :C, '30-MENSAL', 'S',"
                                " :IMP, :VAL, :BASE)");
    host::db::Statement eqp(tr, "insert into AUGC03CO (COCODIGO, ACCODIGO, AECODIGO, COSERIE, COGARANTIA,"
                                " COIDENTIFICADOR) values (:K, :A, :M, :S, 'N', 'E')");
    // Read once, so every contract of a run gets the same start (400 days ago), validity (400 days
    // ahead) and base date (10 days ago).
    const QDate hoje = QDate::currentDate();
    for (int c = 1; c <= contratos; ++c) {
        cli.setParam("C", cliente(c));
        cli.setParam("N", QString("Cliente %1").arg(c));
        cli.execute();
        ctr.setParam("A", c);
        ctr.setParam("C", cliente(c));
        ctr.setParam("IMP", QDateTime(hoje.addDays(-400), QTime(0, 0)));
        ctr.setParam("VAL", QDateTime(hoje.addDays(400), QTime(0, 0)));
        ctr.setParam("BASE", QDateTime(hoje.addDays(-10), QTime(0, 0)));
        ctr.execute();
        for (int m = 1; m <= 2; ++m) {
            // Equipment key 2c+m stays unique across contracts: contract 1 gives 3 and 4, contract
            // 2 gives 5 and 6.
            eqp.setParam("K", c * 2 + m);
            eqp.setParam("A", c);
            eqp.setParam("M", m);
            eqp.setParam("S", QString("SN-%1-%2").arg(c).arg(m));
            eqp.execute();
        }
    }
    // Commits the base data and keeps the transaction open, since the rounds go on using the same
    // transaction.
    tr.commitRetaining();
}

// The `prepara` of every round: empties the four tables the orders write (service lines, items,
// headers, audit rows) and keeps the base data, so each run starts from the same state.
void limpa(host::db::Transaction& tr)
{
    for (const char* t : {"AATC01AA", "AATC01AOIT", "AATC01AO", "ARQLOG"})
        host::db::executeSql(tr, QString("delete from %1").arg(t));
    tr.commitRetaining();
}

// The side measured as ours: the automatic mode over the contracts preparaBase made due.
void ours() { uDataTecOSAutomatica::LancarOrdensContratos(); }

// The same rows by prepared statements: the header, two items keyed by the
// generator, the service line and the order's two audit rows (the order
// is saved twice: made, then its totals); a commit per order.
void raw(host::db::Transaction& tr, int contratos)
{
    // Status 1 and the totals of 120 repeat what preparaBase stored (the status row and the
    // product's price).
    host::db::Statement os(tr, "insert into AATC01AO (AOCODIGO, CLCODIGO, AODATAENTRADA, AOHORAENTRADA, AORETORNO,"
                               " ASCODIGO, AOLOCAL, AOPRIORIDADE, AOATENDIMENTO, AOBAIXA, AOIMPRIMIRLAUDO,"
                               " AOREMANUFATURA, AOVALORTOTAL, AOVALORSERVICO) values (:O, :C, :D, :H, 'C', 1, '01',"
                               " 'A', 'I', 'A', 'S', 'A', 120, 120)");
    // gen_id with step 1 advances the generator for each item.
    host::db::Statement it(tr, "insert into AATC01AOIT (AOITCODIGO, AOCODIGO, AOITEQUIPCODIGO, AOITEQUIPDESCRICAO,"
                               " AOITMARCA, AOITMODELO, AOITSERIE, AOITGARANTIA, AOITQUANTIDADE, ACCODIGO, ASCODIGO)"
                               " values (gen_id(gen_aoitcodigo, 1), :O, :M, :D, 'Marca', 'Modelo', :S, 'N', 1, :A, 1)");
    // Step 0 reads the generator without advancing it, so the service line names the last item
    // inserted, the order's second.
    host::db::Statement aa(tr, "insert into AATC01AA (AOCODIGO, AACODIGO, AOITCODIGO, PRCODIGO, AADATA,"
                               " AAQUANTIDADE, AAVALOR, AAVALORTOTAL, AAAUTORIZADO, AATIPO)"
                               " values (:O, 1, gen_id(gen_aoitcodigo, 0), 'S0001', :D, 1, 120,"
                               " 120, 'S', '3')");
    host::db::Statement log(tr, "insert into ARQLOG (DATA, HORA, USUARIO, ACAO, TABELA, OBSERVACAO) values (:DIA,"
                                " :AGORA, 'SYSDBA', :ACAO, 'AATC01AO', :OBS)");
    // One entry date, seven days back, for every order of the run.
    const QDateTime entrada(QDate::currentDate().addDays(-7), QTime(0, 0));
    for (int c = 1; c <= contratos; ++c) {
        os.setParam("O", c);
        os.setParam("C", cliente(c));
        os.setParam("D", entrada);
        os.setParam("H", QDateTime::currentDateTime());
        os.execute();
        for (int m = 1; m <= 2; ++m) {
            it.setParam("O", c);
            it.setParam("M", m);
            it.setParam("D", QString("Equipamento %1").arg(m));
            it.setParam("S", QString("SN-%1-%2").arg(c).arg(m));
            it.setParam("A", c);
            it.execute();
        }
        aa.setParam("O", c);
        aa.setParam("D", entrada);
        aa.execute();
        // Two audit rows per order, one for each of its two saves.
        for (int vez = 0; vez < 2; ++vez) {
            log.setParam("DIA", QDateTime(QDate::currentDate(), QTime(0, 0)));
            log.setParam("AGORA", QDateTime::currentDateTime());
            log.setParam("ACAO", QString("Alterou Ordem de Serviço %1").arg(c));
            log.setParam("OBS", QString("Cliente/Data/Operação: %1/%2").arg(c).arg(cliente(c)));
            log.execute();
        }
        // One commit per order, matching ours' unit of work per order; the transaction stays open
        // for the next one.
        tr.commitRetaining();
    }
}

// Ours, its replay and the direct writes on a new database of one kind.
void mede(bench::Gravador& gravador, bench::Escrita escrita, int contratos)
{
    // Each call gets a new database of the given kind of writing.
    bench::Arquivo base("os-automatica");
    bench::novoBancoHost(base.path, escrita);
    bench::Comparacao c;
    int ordens = 0, itens = 0, linhas = 0, auditoria = 0;
    {
        // The scope makes the global module and the scripted dialogs go away before the figures
        // are printed; messages are auto-acknowledged before dmTec is created.
        TdmGlobal global(base.path);
        host::ui::ScriptedDialogs dialogos;
        dialogos.setAutoAcknowledgeMessages(true);
        dmTec.create(nullptr);
        host::db::Transaction& tr = *global.IBTransaction1;
        preparaBase(global, tr, contratos);
        // The counts are taken inside ours' side, after its run, so they describe the last run of
        // ours measured.
        c = bench::comparaRodadas(
            bench::rodadasLote(), gravador, tr, [&] { limpa(tr); },
            [&] {
                ours();
                ordens = host::db::selectValue(tr, "select count(*) from AATC01AO").toInt();
                itens = host::db::selectValue(tr, "select count(*) from AATC01AOIT").toInt();
                linhas = host::db::selectValue(tr, "select count(*) from AATC01AA").toInt();
                auditoria = host::db::selectValue(tr, "select count(*) from ARQLOG").toInt();
            },
            [&] { raw(tr, contratos); });
        // Leaves the database empty of orders and frees dmTec while the global module it was made
        // under still lives.
        limpa(tr);
        tr.commit();
        dmTec.free();
    }
    // Built from the counts of ours' last run, so the title shows what ours really wrote.
    const QByteArray titulo = QString("periodic service orders of %1 due contracts (%2 orders, %3 items, %4 service"
                                      " lines, %5 audit rows)")
                                  .arg(contratos).arg(ordens).arg(itens).arg(linhas).arg(auditoria).toUtf8();
    // No goal against the direct writes (meta stays 0). Instead, the statements per order are held
    // to 36 plus 25 per run spread over the orders: 36.025 at 1,000 contracts and 36.25 at 100.
    // The goal against the replay is raised to 1.6.
    bench::imprimeLote(titulo.constData(), escrita, c, contratos, "orders",
                       {.comandosPorLinha = 36,
                        .comandosDaExecucao = 25,
                        .porque = "each order goes through the service-order rules as if typed in the window, 36"
                                  " statements where the direct writes need 6: the customer, contract and serial"
                                  " reads, the numbers, the re-reads, the savepoint and the service line's unit"
                                  " with its order (the billed check and its own savepoint), and the order's row"
                                  " held by its first line (so no line is stored for an order another desk"
                                  " deleted; 35 before); the"
                                  " run itself reads its parameters and the due contracts (up to 25)",
                        .metaReproducao = 1.6,
                        .porqueReproducao = "the service-order rules run between an order's statements as if typed:"
                                            " counted by callgrind, 1.16 times the replay's instructions, but"
                                            " 1.42 times its instruction-cache misses, 1.30 its data-cache misses"
                                            " and 1.36 its mispredicted branches, the engine's own code evicted"
                                            " by the rules'; a run's memory layout moves the ratio by a tenth"});
}

}  // namespace

// 1,000 contracts on asynchronous writes, 100 with forced writes, then growth at 2,000 against a
// tenth of it (200).
int main(int argc, char** argv) { return bench::executaLote(argc, argv, mede, 1000, 100, 2000); }
