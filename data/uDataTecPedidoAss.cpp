// The assistance-order record: the loaders of a header, its lines, its
// configured lines and its change log, the header's defaults, save and
// captions, and the notes record.

#include "data/uDataTec.h"
#include "data/uDataTecConsultas.h"
#include "data/uDataTecPedidoAss.h"
#include "data/uDataTecTotaisOutraMesa.h"

#include "host/ClienteCadastrado.h"
#include "host/PilvCpr70.h"
#include "host/PilvOut70.h"
#include "host/Udatamod.h"
#include "host/data/Abort.h"
#include "host/db/Database.h"
#include "host/ui/Cursors.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <utility>

using host::data::Dataset;
using host::data::Field;

namespace pedidoass {

// Checks the typed serial numbers against the line's product only when the line is new, or when
// its trimmed serial text or product code differs from the stored value. A line saved with neither
// touched is not checked again, and the literal "<selecionado>" is never checked.
void recusarSerieDigitada(host::data::Dataset& linha)
{
    const QString digitado = linha.fieldByName("VEITNUMEROSERIE")->asString().trimmed();
    host::data::Field& produto = *linha.fieldByName("CODIGO");
    // Both sides are trimmed, so "A1 " stored and "A1" typed counts as unchanged.
    const bool mudou = linha.state() == host::data::DatasetState::Insert ||
                       linha.fieldByName("VEITNUMEROSERIE")->oldValue().toString().trimmed() != digitado ||
                       produto.oldValue().toString().trimmed() != produto.asString().trimmed();
    if (mudou && digitado != "<selecionado>")
        host::RecusarNumerosSerieForaDoProduto(produto.asString(), host::numerosSerieDigitados(digitado));
}

// Gives the line the number proxima unless it already holds a positive number at least that large.
// Examples: anterior 0 becomes proxima with no text moved; anterior 3 with proxima 5 becomes 5,
// and the text kept under 3 goes to 5; anterior 7 with proxima 5 keeps 7.
void renumerarLinhaNova(host::data::Field& cod, int proxima, const QString& pedido, int sinal)
{
    const int anterior = cod.asInteger();
    if (anterior >= 1 && anterior >= proxima)
        return;
    cod.setAsInteger(proxima);
    // Only a positive old number can have text stored under it to carry over.
    if (anterior >= 1)
        levarTextoDaLinhaNova(pedido, sinal, anterior, proxima);
}

// Asks proxima for the next number of the line's own order (NUMERO_PEDIDO) and hands it to
// renumerarLinhaNova; sinal passes through untouched to the text keys.
void numerarLinhaNova(host::data::Query& linha, const std::function<int(const QString&)>& proxima, int sinal)
{
    linha.holdLineHeader();
    const QString pedido = linha.fieldByName("NUMERO_PEDIDO")->asString();
    renumerarLinhaNova(*linha.fieldByName("COD"), proxima(pedido), pedido, sinal);
}

// Moves the 'V' text of order pedido in AUGC70OB from sequence sinal*antigo to sinal*novo, both
// statements in IBTransaction1; with sinal -1, antigo 3 and novo 5 it goes from -3 to -5.
void levarTextoDaLinhaNova(const QString& pedido, int sinal, int antigo, int novo)
{
    // Copied, then let go where it was: left there, it would be committed
    // as the text of the line that holds the old number.
    host::db::Transaction& tr = *dmGlobal->IBTransaction1;
    // RDB$RECORD_VERSION = CURRENT_TRANSACTION limits both statements to the row version written
    // by this transaction, so text already committed under the old number is neither copied nor
    // deleted.
    const QString proprio = " from AUGC70OB where OBCODIGO = :P and OBID = 'V' and OBSEQUENCIA = :ANTIGO"
                            " and RDB$RECORD_VERSION = CURRENT_TRANSACTION";
    // The order number is trimmed here, so the keys match however it was padded; destino is chave
    // plus NOVO because the merge needs both sequences.
    const QVariantMap chave{{"P", pedido.trimmed()}, {"ANTIGO", sinal * antigo}};
    QVariantMap destino = chave;
    destino.insert("NOVO", sinal * novo);
    // With no source row, the USING select is empty and nothing is written; text already under the
    // new number is overwritten, otherwise a row is inserted.
    host::db::executeSql(tr,
                         "merge into AUGC70OB d using (select OBTEXTO" + proprio +
                             ") o on d.OBCODIGO = :P and d.OBID = 'V' and d.OBSEQUENCIA = :NOVO"
                             " when matched then update set d.OBTEXTO = o.OBTEXTO"
                             " when not matched then insert (OBCODIGO, OBID, OBSEQUENCIA, OBTEXTO)"
                             " values (:P, 'V', :NOVO, o.OBTEXTO)",
                         destino);
    // Must follow the merge: deleting first would leave it nothing to copy.
    host::db::executeSql(tr, "delete" + proprio, chave);
}

// Only "1" reads as an order; "0", blank or any other value reads as a proposal.
QString textoTipo(const QString& tipo)
{
    return tipo == "1" ? QStringLiteral("Pedido") : QStringLiteral("Proposta");
}

QString textoStatus(const QString& tipo, const QString& status)
{
    // "S" is compared as stored, the other letters without blanks.
    const QString letra = status == "S" ? status : status.trimmed();
    // "P" gives the same caption whatever the type.
    if (letra == "P")
        return QStringLiteral("(Pendência Pedido)");
    if (tipo == "1") {
        if (letra.isEmpty()) return QStringLiteral("(Pendente)");
        if (letra == "C") return QStringLiteral("(Em Produção)");
        if (letra == "N") return QStringLiteral("(Pronto para Faturar)");
        if (letra == "L") return QStringLiteral("(Liberado a Entrega)");
        if (letra == "S") return QStringLiteral("(Entregue)");
    } else if (tipo == "0") {
        if (letra.isEmpty()) return QStringLiteral("(Em Andamento)");
        if (letra == "S") return QStringLiteral("(Fechada)");
    }
    // Any other pair, such as type "1" with "X" or type "2" with anything but "P", gives an empty
    // caption.
    return {};
}

}  // namespace pedidoass

// ---- loaders ------------------------------------------------------------------

void CarregaPedidoAssVenda(const QString& numero, const QString& condicao)
{
    // Rebuilds the header query from its stored statement and clears the filter first, so
    // conditions from an earlier load never carry over; condicao is added only when it is not
    // blank.
    host::data::Query* pedido = dmTec->quAssVenda;
    pedido->close();
    // The number's own condition takes the place of the statement's pcod one.
    pedido->setSql(uDataTec::selectArmazenado("quAssVenda"));
    LimpaFiltro(pedido);
    AlocaFiltro(pedido, "Ped.Numero_Pedido = " + QuotedStr(numero));
    if (!condicao.trimmed().isEmpty())
        AlocaFiltro(pedido, condicao);
    pedido->open();
}

void TdmTec::CarregaPedidoAssVendaItem(const QString& numero, const QString& condicao, const QString& ordem)
{
    quAssVendaItem->close();
    // The coalesce test drops lines with no order number, so an empty numero loads no lines.
    quAssVendaItem->setSql(uDataTec::selectArmazenado("quAssVendaItem") + "\n where it.numero_pedido = " +
                           QuotedStr(numero) + " and coalesce(it.numero_pedido, '') <> '' ");
    if (!condicao.trimmed().isEmpty())
        AlocaFiltroFinal(quAssVendaItem, condicao);
    // ordem is appended as given after any filter, so it must bring its own "order by"; a blank
    // one orders by it.cod.
    quAssVendaItem->setSql(quAssVendaItem->sql() + (ordem.trimmed().isEmpty() ? " order by it.cod" : ordem));
    // The statement is always rebuilt, but it is opened only when the header is open and has a
    // row.
    if (quAssVenda->active() && !quAssVenda->isEmpty())
        quAssVendaItem->open();
    // VALOR becomes editable even when the lines stay closed.
    campoItem("VALOR").setReadOnly(false);
}

void TdmTec::CarregaPedidoAssVendaCotado(const QString& numero, const QString& ordem)
{
    quAssVendaCotado->close();
    // Statement, filter and order are set in one step; there is no extra condition here.
    quAssVendaCotado->setSql(uDataTec::selectArmazenado("quAssVendaCotado") + "\n where lx.numero_pedido = " +
                             QuotedStr(numero) + " and coalesce(lx.numero_pedido, '') <> '' " +
                             (ordem.trimmed().isEmpty() ? " order by Prod.PnCodigo, lx.Cod, Prod.Descricao " : ordem));
    if (quAssVenda->active() && !quAssVenda->isEmpty())
        quAssVendaCotado->open();
}

void TdmTec::CarregaControleAlteracoesPedidoAss(const QString& numero)
{
    quAssCtrlAlter->close();
    // The number goes in as a parameter, so it is not quoted like the loaders above.
    quAssCtrlAlter->paramByName("PEDIDO")->setAsString(numero);
    quAssCtrlAlter->open();
}

// ---- header record ----------------------------------------------------------------

void TdmTec::quAssVendaNewRecord(Dataset& DataSet)
{
    ZerarFloatField(DataSet);
    // "O" makes a proposal and "V" an order without asking; any other setting asks the user.
    const QString modo = parametro("ATNOVOPEDIDOASSISTENCIA");
    QString tipo = modo == "O" ? QStringLiteral("Proposta") : modo == "V" ? QStringLiteral("Pedido") : QString();
    if (tipo.isEmpty())
        tipo = MostraPergunta("Deseja cadastrar um novo registro?", {"Proposta", "Pedido", "Cancelar"});
    // Cancelar, or any answer that is neither kind, drops the new record.
    if (tipo != "Proposta" && tipo != "Pedido") {
        DataSet.cancel();   // the append ends there, silently
        return;
    }
    // "0" for a proposal and "1" for an order are the codes textoTipo and textoStatus read.
    campoPedido("AUX2").setAsString(tipo == "Proposta" ? "0" : "1");
    const QDateTime hoje = ::hoje();
    campoPedido("DATA_EMISSAO").setAsDateTime(hoje);
    campoPedido("VEDATANEGOCIACAO").setAsDateTime(hoje);
    for (const char* marca : {"VEPEDIDOIMPRESSO", "VEPEDIDOIMPRESSO2VIA", "VECREDITO", "VERECIBO"})
        campoPedido(marca).setAsString("N");
    campoPedido("IMPRESSO_NF").clear();
    campoPedido("VELOCAL").setAsString(parametro("ATLOCALPADRAO"));
    const QString cliente = parametro("ATCLIENTEPADRAO");
    if (!cliente.trimmed().isEmpty())
        campoPedido("CODIGO_CLIENTE").setAsString(cliente);
    const QString operador = parametro("ATOPERADORPEDIDO");
    // "T" leaves both the operator and the freight as they were, because it returns before either
    // is set.
    if (operador == "T")
        return;
    if (operador == "U")
        campoPedido("OPERADOR").setAsString(IbUserName());
    // Freight is "1" only when ATFRETEPADRAO is "1"; any other setting gives "2".
    campoPedido("FRETE").setAsString(parametro("ATFRETEPADRAO") == "1" ? "1" : "2");
}

void TdmTec::quAssVendaBeforePost(Dataset& DataSet)
{
    host::ui::WaitCursor ampulheta;
    Field& status = campoPedido("IMPRESSO_NF");
    // On insert, any non-blank status counts as a change; on edit the raw old and new values are
    // compared, so a change in blanks alone also counts. AfterPost reads this flag.
    statusAlteradoPedidoAss_ = DataSet.state() == host::data::DatasetState::Insert
                                   ? !status.asString().trimmed().isEmpty()
                                   : status.oldValue().toString() != status.asString();
    // Any exception raised in the block, including those from the MostraErro checks, ends in this
    // single MostraAviso warning.
    try {
        // A negative AUX1 is raised to 0.
        if (campoPedido("AUX1").asFloat() < 0)
            campoPedido("AUX1").setAsFloat(0);
        // A blank location is filled with the default here because the order number below is taken
        // by location.
        if (campoPedido("VELOCAL").asString().trimmed().isEmpty())
            campoPedido("VELOCAL").setAsString(parametro("ATLOCALPADRAO"));
        const QDateTime hoje = ::hoje();
        if (campoPedido("DATA_EMISSAO").isNull())
            campoPedido("DATA_EMISSAO").setAsDateTime(hoje);
        if (campoPedido("DATA_ENTREGA").isNull() && parametro("ATDATAENTREGAHOJE") == "S")
            campoPedido("DATA_ENTREGA").setAsDateTime(hoje);

        const QString naoInformado = QStringLiteral("Campo '%1' não informado.");
        if (campoPedido("CODIGO_CLIENTE").asString().isEmpty())
            dmGlobal->MostraErro(naoInformado.arg("Cliente"));
        const std::pair<const char*, const char*> contatos[] = {{"ANCODIGOCONTATO", "Contato"},
                                                                {"ANCODIGOENTREGA", "Contato de Entrega"},
                                                                {"ANCODIGOCOBRANCA", "Contato de Cobrança"}};
        // The customer's contacts are offered only under the rental contracts
        // option: without it the user is told which setting, and where.
        const QString semOpcao = parametroAparado("ATOPCAOCONTRATO") == "E"
                                     ? QString()
                                     : QStringLiteral("\rOs contatos do cliente são oferecidos com o parâmetro "
                                                      "ATOPCAOCONTRATO igual a \"E\" (Sistema > Parâmetros...).");
        // Each of these three contacts must be above 0; the requester and approver are not
        // required here.
        for (const auto& [coluna, nome] : contatos)
            if (campoPedido(coluna).asInteger() <= 0)
                dmGlobal->MostraErro(naoInformado.arg(QString::fromUtf8(nome)) + semOpcao);
        // Checked where a person or the customer changed: an order keeps
        // saving with what it was stored with.
        Field& cliente = campoPedido("CODIGO_CLIENTE");
        // A new order, or a changed customer, checks all five contacts; otherwise only the
        // contacts whose values changed are checked.
        const bool todos = DataSet.state() == host::data::DatasetState::Insert ||
                           cliente.asString().trimmed() != cliente.oldValue().toString().trimmed();
        host::ExigeContatosDoCliente(cliente.asString(), contatosPedido(!todos), "Contato");

        Field& numero = campoPedido("NUMERO_PEDIDO");
        // A new order always takes a fresh number, even one already typed; an edited order takes
        // one only when its number is empty.
        if (numero.asString().isEmpty() || DataSet.state() == host::data::DatasetState::Insert)
            numero.setAsString(dmGlobal->ProximoNumeroVendas(campoPedido("VELOCAL").asString(), {}, {}));
        // "00000" is never stored; it becomes "00001".
        if (numero.asString() == "00000")
            numero.setAsString("00001");
        campoPedido("UGMODIFICADO").setAsDateTime(QDateTime::currentDateTime());
        // Totals are recomputed after the number and defaults are set, before the hook runs.
        PedidoAssVendaAtualizarTotalizador();
        ZelDevVerificarEvento(&DataSet, "BEFOREPOST");
    } catch (...) {
        dmGlobal->MostraAviso("Não Foi Possível Salvar Pedido.", true);
    }
}

void TdmTec::quAssVendaAfterPost(Dataset&)
{
    // Resets the counter that PostError hands to regravarComTotaisDeOutraMesa.
    tentativasTotaisPedidoAss_ = 0;
    // std::exchange clears the flag before the status is logged, so a later save never logs it
    // twice; the commit then stores the log with the order.
    if (std::exchange(statusAlteradoPedidoAss_, false))
        RegistraAlteracaoStatusPedidoAss();
    dmGlobal->IBTransaction1->commitRetaining();
}

void TdmTec::quAssVendaPostError(Dataset&)
{
    // What the totals of the lines write, and the stamp of every save.
    static const QStringList totais = {
        "VALOR_TOTAL", "VALOR_ICMS", "VALOR_IPI", "VEVALORTOTALCMV", "VEVALORRENTABILIDADE", "VEVALORSUBST",
        "VEBASESUBST", "VEBASEICMS", "VEBASEIPI", "VEPIS", "VEIR", "VEINSS", "VECSLL", "VECOFINS",
        "VEVALORIMPOSTO", "VEVALORIMPOSTOPERC", "VEVALORTOTALCOMISSAO", "VEVALORTOTALCOMISSAOPERC",
        "VEVALORTOTALLIQUIDO", "VEVALORTOTALCMVPERC", "VEVALORCONTRIBUICAO", "VEVALORCONTRIBUICAOPERC",
        "VEVALORCUSTOFINANCEIRO", "VEVALORCUSTOFINANCEIROPERC", "VEVALORFRETEPERC", "VEVALORCUSTOFIXO",
        "VEVALORCUSTOFIXOPERC", "VEVALORRENTABILIDADEPERC", "VEPESOLIQUIDO", "VEPESOBRUTO", "UGMODIFICADO"};
    // Passes the total columns, a step that recomputes totals and the stamp, and the counter that
    // AfterPost resets.
    uDataTec::regravarComTotaisDeOutraMesa(
        *quAssVenda, totais,
        [this] {
            PedidoAssVendaAtualizarTotalizador();
            campoPedido("UGMODIFICADO").setAsDateTime(QDateTime::currentDateTime());
        },
        tentativasTotaisPedidoAss_);
}

void TdmTec::quAssVendaAfterScroll(Dataset&)
{
    CarregaContatosCliente(campoPedido("CODIGO_CLIENTE").asString());
}

void TdmTec::quAssVendaCODIGO_CLIENTEValidate(Field& Sender)
{
    // A blank code changes nothing.
    const QString cliente = Sender.asString();
    if (cliente.isEmpty())
        return;
    // The header is put into edit first, because the seller and billing codes below are written to
    // it.
    if (!quAssVenda->editing())
        quAssVenda->edit();
    const QString condicao = " where CODIGO_CLIENTE = " + QuotedStr(cliente);
    campoPedido("CODIGO_VENDEDOR").setAsString(CarregaDado("CODIGO_REPRESENTACAO", "AUGC0301", condicao));
    campoPedido("BCCODIGO").setAsString(CarregaDado("COBRANCA", "AUGC0301", condicao));
    CarregaContatosCliente(cliente);
    const QString bloqueio = parametro("ATBLOQUEIOATRASO");
    // Only "S" or "A" runs the overdue-payment block check.
    if (bloqueio == "S" || bloqueio == "A")
        dmGlobal->PVVerificaBloqueioAtraso(cliente, true);
}

// With soAlterados false this returns all five contact fields; with true it returns only those
// whose value differs from oldValue.
std::vector<Field*> TdmTec::contatosPedido(bool soAlterados) const
{
    std::vector<Field*> campos;
    for (const char* nome : {"ANCODIGOCONTATO", "ANCODIGOENTREGA", "ANCODIGOCOBRANCA", "ANCODIGOREQUISITANTE",
                             "ANCODIGOAPROVADOR"}) {
        Field& campo = campoPedido(nome);
        if (!soAlterados || campo.value() != campo.oldValue())
            campos.push_back(&campo);
    }
    return campos;
}

void TdmTec::quAssVendaCODIGO_CLIENTEChange(Field& Sender)
{
    // The people of the customer before are not this one's to name (an
    // emptied box changes nothing).
    if (Sender.asString().trimmed().isEmpty())
        return;
    // Only the contacts that ContatosDeOutroCliente returns are cleared; the others keep their
    // values.
    for (Field* contato : host::ContatosDeOutroCliente(Sender.asString(), contatosPedido(false)))
        contato->clear();
    CarregaContatosCliente(Sender.asString());
}

void TdmTec::quAssVendaNUMERO_PEDIDOChange(Field& Sender)
{
    const QString numero = Sender.asString();
    // A blank number leaves the lines of the previous order loaded.
    if (numero.trimmed().isEmpty())
        return;
    CarregaPedidoAssVendaItem(numero, {}, {});
    CarregaPedidoAssVendaCotado(numero, {});
}

void TdmTec::quAssVendaAUX2GetText(Field& Sender, QString& Text, bool)
{
    Text = pedidoass::textoTipo(Sender.asString());
}

void TdmTec::quAssVendaIMPRESSO_NFGetText(Field& Sender, QString& Text, bool)
{
    Text = pedidoass::textoStatus(campoPedido("AUX2").asString(), Sender.asString());
}

// Only "1", "2" and "3" have captions; any other value shows blank.
void TdmTec::quAssVendaVEENVIACONTRATOGetText(Field& Sender, QString& Text, bool)
{
    const QString valor = Sender.asString();
    Text = valor == "1" ? QStringLiteral("1 - Sim")
         : valor == "2" ? QStringLiteral("2 - Não")
         : valor == "3" ? QStringLiteral("3 - Não Possui")
                        : QString();
}

// ---- notes ----------------------------------------------------------------------

void TdmTec::quAssVendaObsBeforeOpen(Dataset&)
{
    // A closed header gives an empty key.
    quAssVendaObs->paramByName("veCodigo")->setAsString(
        quAssVenda->active() ? campoPedido("NUMERO_PEDIDO").asString() : QString());
}

void TdmTec::quAssVendaObsBeforePost(Dataset&)
{
    // Copies the key from the header on every post, so the note always carries the header's
    // current number.
    quAssVendaObs->fieldByName("VECODIGO")->setAsString(campoPedido("NUMERO_PEDIDO").asString());
}
