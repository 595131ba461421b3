// Rows numbered by the highest of their group + 1, saved while another desk's
// row of the group is written and not yet committed: each is stored once,
// under the next number.

#include "tests/tec/AndamentoFixture.h"
#include "tests/support/OutraMesa.h"

#include "data/uDataTecAcertoPecas.h"
#include "host/Udmglobal.h"
#include "host/data/Dataset.h"

#include <functional>

namespace tectest {
namespace {

using host::data::Dataset;

// Adds to AndamentoTest technician 4 and model 7, plus two helpers that open a new service request
// and an unsaved item on it. The technician's code 4 is the one the item is delivered to and whose
// equipment list the AATC06ATIT case opens.
class DuasMesasNumeracaoTest : public AndamentoTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that the database and dmTec exist before the records below
        // are written.
        AndamentoTest::SetUp();
        tecnico(4, "Rui", "S");
        modelo(7, "E");
    }
    // A request of order 7 with its items open.
    int solicitacao()
    {
        dmTec->CarregarTecnicos(-1, false);
        CarregaSolicitacao(999999);
        dmTec->quSolicita->append();
        // AOCODIGO 7 ties the request to order 7, the order every case of the first test works on.
        dmTec->quSolicitaAOCODIGO->setAsInteger(7);
        dmTec->quSolicita->post();
        // The request's code exists only once the row is posted, so it is read back from the saved
        // row and used to open that request's items.
        const int codigo = dmTec->quSolicitaAICODIGO->asInteger();
        dmTec->CarregaSolicitacaoIt(codigo);
        return codigo;
    }
    // Returns an item of a fresh request still being appended, with product P1, quantity 1 and
    // delivery technician 4. The caller decides whether to post it.
    Dataset& itemSolicitado()
    {
        // The returned code is dropped: the request stays current, so the key lambdas of the
        // AATC07AI and AATC07AIENT cases read it through quSolicitaAICODIGO.
        solicitacao();
        dmTec->quSolicitaIt->append();
        dmTec->quSolicitaItPRCODIGO->setText("P1");
        dmTec->quSolicitaItAIQUANTIDADE->setAsFloat(1);
        dmTec->quSolicitaItATCODIGOENTREGA->setAsInteger(4);
        return *dmTec->quSolicitaIt;
    }
};

// For each table, the new row is filled first. Then another connection inserts the group's max + 1
// and holds it uncommitted. This desk's post must not throw, and once committed exactly one row of
// the group must be visible.
TEST_F(DuasMesasNumeracaoTest, ARowIsSavedWhileAnotherDesksRowOfItsGroupIsInFlight)
{
    // Each case pairs a loader that leaves a row being appended with the group key that row
    // belongs to. The key is substituted as %1 into both the other desk's insert and the counted
    // condition.
    const struct {
        const char* tabela;
        std::function<Dataset&()> nova;   // appended and filled
        QString (*chave)();               // the group, as %1 below
        const char* outra;                // the other desk's row
        const char* grupo;                // the rows stored, as counted
    } casos[] = {
        {"AATC01AR",
         []() -> Dataset& {
             // The order header is loaded before its accessories so that the accessory rows hang
             // off order 7.
             CarregaOrdemServico(7);
             dmTec->CarregaOSAcessorios(7);
             dmTec->quOSAcessorios->append();
             dmTec->quOSAcessoriosARDESCRICAO->setAsString("Fonte");
             return *dmTec->quOSAcessorios;
         },
         [] { return QString("7"); },
         "insert into AATC01AR (AOCODIGO, ARSEQUENCIA, ARDESCRICAO) select %1, coalesce(max(ARSEQUENCIA), 0)"
         " + 1, 'Cabo' from AATC01AR where AOCODIGO = %1",
         "AOCODIGO = %1"},
        {"AATC01AQ",
         []() -> Dataset& {
             dmGlobal->SetParametro("ATMODOEMPRESA", "P");   // the loader opens the project lines
             CarregaOrdemServico(7);
             dmTec->CarregaOSAtributos(7, 0, true);
             dmTec->quOSProj->append();
             dmTec->quOSProjPRCODIGO->setText("X1");
             return *dmTec->quOSProj;
         },
         [] { return QString("7"); },
         "insert into AATC01AQ (AOCODIGO, AQCODIGO, PRCODIGO) select %1, coalesce(max(AQCODIGO), 0) + 1, 'X1'"
         " from AATC01AQ where AOCODIGO = %1",
         "AOCODIGO = %1"},
        {"AATC01AAIT",
         [this]() -> Dataset& {
             servico(7, 1, 40);
             abrirServicos();
             dmTec->CarregaOSAndamentoItem(7, 1);
             dmTec->quOSAndaIt->append();
             return *dmTec->quOSAndaIt;
         },
         [] { return QString("7"); },
         "insert into AATC01AAIT (AOCODIGO, AACODIGO, AAITSEQUENCIA) select %1, 1,"
         " coalesce(max(AAITSEQUENCIA), 0) + 1 from AATC01AAIT where AOCODIGO = %1 and AACODIGO = 1",
         "AOCODIGO = %1"},
        {"AATC07AI",
         [this]() -> Dataset& { return itemSolicitado(); },
         [] { return dmTec->quSolicitaAICODIGO->asString(); },
         "insert into AATC07AI (AICODIGO, AIID, AISEQUENCIA, PRCODIGO, AIQUANTIDADE) select %1, 'I',"
         " coalesce(max(AISEQUENCIA), 0) + 1, 'P1', 1 from AATC07AI where AICODIGO = %1",
         "AIID = 'I' and AICODIGO = %1"},
        {"AATC07AIENT",
         [this]() -> Dataset& {
             // A delivery needs a saved item, so the item is posted here. Its request code is then
             // read back and becomes both the delivery's AICODIGO and this case's key.
             itemSolicitado().post();
             const int codigo = dmTec->quSolicitaItAICODIGO->asInteger();
             // The other desk's AIENTSEQ is the highest over the whole table rather than per
             // request. Only this request's rows are counted.
             dmTec->CarregarProdutosEntregSolicPecas(1, codigo, {});
             dmTec->quSolicitacaoItEnt->append();
             dmTec->quSolicitacaoItEntAICODIGO->setAsInteger(codigo);
             dmTec->quSolicitacaoItEntAISEQUENCIAREF->setAsInteger(1);
             dmTec->quSolicitacaoItEntAIENTQTDENTREGUE->setAsFloat(1);
             return *dmTec->quSolicitacaoItEnt;
         },
         [] { return dmTec->quSolicitaAICODIGO->asString(); },
         "insert into AATC07AIENT (AIENTSEQ, AICODIGO, AISEQUENCIAREF, AIENTQTDENTREGUE) select"
         " coalesce(max(AIENTSEQ), 0) + 1, %1, 1, 1 from AATC07AIENT",
         "AICODIGO = %1"},
        {"AATC06ATIT",
         []() -> Dataset& {
             // Technician 4's equipment rows are opened, and the new row takes equipment 7.
             dmTec->CarregarTecnicos(4, false);
             dmTec->quTecEquip->append();
             dmTec->quTecEquipAECODIGO->setText("7");
             return *dmTec->quTecEquip;
         },
         [] { return QString("4"); },
         "insert into AATC06ATIT (ATITSEQUENCIA, ATCODIGO, AECODIGO) select coalesce(max(ATITSEQUENCIA), 0)"
         " + 1, %1, 7 from AATC06ATIT where ATCODIGO = %1",
         "ATCODIGO = %1"},
        {"CADCOM",
         []() -> Dataset& {
             // The key is the customer of order 7, read from quOSCLCODIGO once the order is
             // loaded. It is quoted in the SQL because COD_CLI is compared as text.
             CarregaOrdemServico(7);
             dmTec->CarregaOSContato(7, 0);
             dmTec->quOSContato->append();
             return *dmTec->quOSContato;
         },
         [] { return dmTec->quOSCLCODIGO->asString(); },
         "insert into CADCOM (COD_CLI, SEQUENCIA, IDORIGEM) select '%1', coalesce(max(SEQUENCIA), 0) + 1, 'C'"
         " from CADCOM where COD_CLI = '%1'",
         "COD_CLI = '%1'"},
    };
    for (const auto& caso : casos) {
        // nova() runs before chave(): the AATC07AI, AATC07AIENT and CADCOM keys read values that
        // only exist after the loader has run.
        Dataset& nova = caso.nova();
        const QString chave = caso.chave();
        // The other desk's row is written through its own connection to dbPath. `outra` lives for
        // the rest of this iteration, so that row is in flight during both the post and the count.
        testsupport::OutraMesa outra(dbPath, QString(caso.outra).arg(chave));
        EXPECT_NO_THROW(nova.post()) << caso.tabela;
        dmGlobal->IBTransaction1->commitRetaining();   // a delivery is committed with its item
        // The other desk's uncommitted row is not visible here, so a count of 1 means this save
        // was stored exactly once.
        EXPECT_EQ(linhasGravadas(caso.tabela, QString(caso.grupo).arg(chave)), 1) << caso.tabela;
        // A row is still being edited only when its post failed. Cancelling it keeps a pending row
        // from carrying into the next case's loader.
        if (nova.editing())
            nova.cancel();
    }
}

// Lines a routine writes after the order's highest, beside another desk's
// line written and not yet committed: stored once, past it.
TEST_F(DuasMesasNumeracaoTest, ARoutineWritingLinesPassesOverAnotherDesksLineInFlight)
{
    // Check item 4, on product S1, is linked to vehicle 8. These are the codes the AATC01AA case
    // passes to InserirItemVerificacaoVeiculoOS.
    exec("insert into AUGC20IV (IVCODIGO, IVDESCRICAO, PRCODIGO) values (4, 'Freios', 'S1')");
    exec("insert into AUGC20EVIV (EVCODIGO, IVCODIGO) values (8, 4)");
    // Order 7 is loaded once and shared by all three routines.
    CarregaOrdemServico(7);
    dialogos->enter("Troca de peça", "Informe o motivo de alteração:");   // asked by the last case
    const struct {
        const char* tabela;
        const char* outra;   // the other desk's line of order 7 or of its customer
        // This is the routine under test. It must write its own line of the group despite the
        // other desk's in-flight one.
        void (*grava)();
        const char* grupo;
    } casos[] = {
        {"AATC01AP",
         "insert into AATC01AP (AOCODIGO, APSEQUENCIA, AOITCODIGO, PRCODIGO) select 7,"
         " coalesce(max(APSEQUENCIA), 0) + 1, 1, 'P2' from AATC01AP where AOCODIGO = 7",
         [] { VerificarPecaOrdemServico("S", "P1", 2, 7, false); },
         "AOCODIGO = 7"},
        {"AATC01AA",
         "insert into AATC01AA (AOCODIGO, AACODIGO, AOITCODIGO, PRCODIGO) select 7,"
         " coalesce(max(AACODIGO), 0) + 1, 1, 'S1' from AATC01AA where AOCODIGO = 7",
         [] { dmTec->InserirItemVerificacaoVeiculoOS(8, 7, 1, 0); },
         "AOCODIGO = 7"},
        {"CADCOM",
         "insert into CADCOM (COD_CLI, SEQUENCIA, IDORIGEM) select CLCODIGO, (select coalesce(max(SEQUENCIA), 0) + 1"
         " from CADCOM where COD_CLI = O.CLCODIGO), 'C' from AATC01AO O where AOCODIGO = 7",
         [] { dmTec->OSSalvarMotivoAlteracao("Troca de peça", 0); },
         "CONTRATO = 7"},
    };
    for (const auto& caso : casos) {
        // The count is taken before the other desk writes. That desk's row is never committed, so
        // it never reaches either count, and the check is exactly one more.
        const int antes = linhasGravadas(caso.tabela, caso.grupo);
        testsupport::OutraMesa outra(dbPath, caso.outra);
        // VerificarPecaOrdemServico adds a parts line and InserirItemVerificacaoVeiculoOS adds a
        // service line. OSSalvarMotivoAlteracao records the customer contact, counted by CONTRATO
        // = 7.
        EXPECT_NO_THROW(caso.grava()) << caso.tabela;
        dmGlobal->IBTransaction1->commitRetaining();   // as the settlement's window does
        EXPECT_EQ(linhasGravadas(caso.tabela, caso.grupo), antes + 1) << caso.tabela;
    }
}

}  // namespace
}  // namespace tectest
