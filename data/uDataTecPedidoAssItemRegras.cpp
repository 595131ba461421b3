// The small rules of a requested line (quAssVendaItem): the captions of its
// one-letter columns, the delivery kind, the location and group checks, the
// currency rate, and the typed quantity and printed quantity with their
// stock question.

#include "data/uDataTec.h"
#include "data/uDataTecPedidoAss.h"

#include "host/CodigoCadastrado.h"
#include "host/Udatamod.h"
#include "host/UdmglobalPrecos.h"
#include "host/Uglobal.h"
#include "host/data/Abort.h"
#include "host/data/Format.h"
#include "host/data/HandlerGuard.h"

using host::data::DatasetState;
using host::data::DetachHandler;
using host::data::Field;

// ---- captions ----------------------------------------------------------------

void TdmTec::quAssVendaItemVEITENTREGAGetText(Field& Sender, QString& Text, bool)
{
    const QString letra = Sender.asString();
    // Letters other than these four are shown as stored.
    if (letra == "I")
        Text = QStringLiteral("Imediata");
    else if (letra == "F")
        Text = QStringLiteral("Futura");
    else if (letra == "E")
        Text = QStringLiteral("Entregue");
    else if (letra == "C")
        Text = QStringLiteral("Cancelado");
    else
        Text = letra;
}

void TdmTec::quAssVendaItemVEITOPCAOMANUALGetText(Field& Sender, QString& Text, bool)
{
    const QString letra = Sender.asString();
    // Letters other than "N" and "I" show an empty caption.
    Text = letra == "N" ? QStringLiteral("Normal") : letra == "I" ? QStringLiteral("Impresso") : QString();
}

void TdmTec::quAssVendaItemVEITPROMOCAOGetText(Field& Sender, QString& Text, bool)
{
    const QString letra = Sender.asString();
    // "C" is shown as "Cliente"; any other letter goes through the SIMNAO mapping.
    Text = letra == "C" ? QStringLiteral("Cliente") : RetornaSituacaoEquivalente(letra, "SIMNAO");
}

void TdmTec::quAssVendaItemSIMNAOGetText(Field& Sender, QString& Text, bool)
{
    Text = RetornaSituacaoEquivalente(Sender.asString(), "SIMNAO");
}

void TdmTec::quAssVendaItemVEITEQUIPAMENTOCFGGetText(Field& Sender, QString& Text, bool)
{
    Text = Sender.asString() == "S" ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// ---- field rules -------------------------------------------------------------

void TdmTec::quAssVendaItemVEITENTREGASetText(Field& Sender, const QString& Text)
{
    // Stored in upper case, so a lower-case "e" still meets the "E" check in the validation and
    // the caption.
    Sender.setAsString(Text.toUpper());
}

void TdmTec::quAssVendaItemVEITENTREGAValidate(Field& Sender)
{
    // "Entregue" can't be chosen by hand; this notice stops it.
    if (Sender.asString() == "E")
        dmGlobal->MostraAviso("Só é possível escolher a opção entregue após emitir nota fiscal do pedido!", true);
}

// Bound as the field's validation, so a refused location never replaces the
// one the line had.
void TdmTec::quAssVendaItemLECODIGOChange(Field& Sender)
{
    // The code typed is checked against ACEC1401 through a bound parameter.
    host::ExigeCodigoCadastrado({"select 1 from ACEC1401 where CODIGO = :C"}, Sender.asString(),
                                "Local inválido");
}

void TdmTec::quAssVendaItemGRCODIGOChange(Field& Sender)
{
    const QString grupo = Sender.asString();
    // An empty group leaves the description as it was.
    if (!grupo.isEmpty())
        campoItem("DESCRICAOGRUPO").setAsString(CarregaDado("DESCRICAO", "ACEC1201", "Where Codigo = " + QuotedStr(grupo)));
}

void TdmTec::quAssVendaItemMOCODIGOChange(Field& Sender)
{
    const QString moeda = Sender.asString().trimmed();
    // An empty currency or "00" keeps the rate the line has; any other currency takes its rate at
    // the header's issue date.
    if (!moeda.isEmpty() && moeda != "00")
        campoItem("VEITMOEDACOTACAO").setAsFloat(CotacaoMoedaZero(moeda, campoPedido("DATA_EMISSAO").asDateTime()));
}

// ---- quantities --------------------------------------------------------------

QString TdmTec::TiraPonto(const QString& texto)
{
    QString semPontos = texto;
    // Every dot is removed: "1.250" becomes "1250".
    return semPontos.remove('.');
}

double TdmTec::PVItemQuantidadeJaLancada()
{
    // A new line takes its order number at its save, and a number of its own
    // maybe only then: until then they are the header's and 0.
    QString pedido = campoItem("NUMERO_PEDIDO").asString();
    if (pedido.isEmpty())
        pedido = campoPedido("NUMERO_PEDIDO").asString();
    // Sums the other lines of the same product on this order with a positive quantity; this line
    // is left out by its COD, which is compared as quoted text.
    return CarregaNumero("sum(QUANTIDADE)", "Avec85it",
                         "where numero_pedido = " + QuotedStr(pedido) +
                             " and codigo = " + QuotedStr(campoItem("CODIGO").asString()) + " and cod <> " +
                             QuotedStr(QString::number(campoItem("COD").asInteger())) + " and QUANTIDADE > 0 ");
}

namespace {

double numeroQuantidade(const QString& texto)
{
    double numero = 0;
    // Text that can't be read as a number aborts the operation, and the caller's catch stores 0.
    if (!host::data::parseFloatText(texto, numero))
        host::abortOperation();
    return numero;
}

}  // namespace

// The availability question of a proposal; "Não" ends the entry.
void TdmTec::PVAssPerguntaDisponibilidade(double digitado)
{
    const QString modoReserva = parametro("ATMODORESERVAITEM");
    const QString produto = campoItem("CODIGO").asString();
    // Mode "A" takes the reservation from the line; any other mode asks dmGlobal for the product's
    // reservation.
    const double reservado = modoReserva == "A"
                                 ? campoItem("RESERVADO").asFloat()
                                 : dmGlobal->Reservado(produto, false, campoItem("COD_EMB_COLECAO").asString());
    double disponivel = campoItem("ESTOQUE").asFloat();
    // Mode "L" counts reserved stock as available: stock 5 with 2 reserved gives 7.
    if (modoReserva == "L")
        disponivel += reservado;
    const double jaLancado = PVItemQuantidadeJaLancada();
    // The stock check uses the quantity already in the field, not the one being typed.
    VerificaVendaEstoqueLocal(produto, campoItem("LECODIGO").asString(), campoItem("QUANTIDADE").asFloat() + jaLancado,
                              "");
    const QString aviso = parametro("ATAVISOESTOQUEITEM");
    // For example, typing 4 with 3 already on the order and 6 available gives 7 > 6, so the
    // question is asked unless one of the exclusions holds.
    const bool perguntar = digitado + jaLancado > disponivel && campoItem("ORIGEM").asString() != "7" &&
                           campoPedido("TIPO_OP").asString() != "C" && campoPedido("OPERACAO").asString() != "00000" &&
                           campoPedido("AUX2").asString() != "1" && (aviso == "N" || aviso == "A");
    if (!perguntar)
        return;
    const QString mensagem = "Quantidade insuficiente disponível de \"" + campoItem("DESCRICAO").asString() +
                             "\". Total do produto disponível: " + host::data::formatFloat("0.00", disponivel) + "." + "\n" +
                             "Quantidade Reservada: " + host::data::formatFloatGeneral(reservado) + "." + "\n" +
                             "Total Lançado no Pedido: " + host::data::formatFloat("0.##", digitado + jaLancado) + "." + "\n" +
                             "Deseja continuar?";
    if (dmGlobal->MostraPergunta(mensagem, {"Sim", "Não"}) == "Não")
        host::abortOperation();
}

void TdmTec::quAssVendaItemQUANTIDADESetText(Field& Sender, const QString& Text)
{
    // A text that is no number is refused with the field's own message, and
    // the quantity stays: it never silently becomes 0.
    double digitado = 0;
    // This check runs first, so text that is not a number throws before any rule runs and the
    // stored quantity is kept.
    if (!host::data::parseFloatText(Text, digitado))
        throw host::data::DatasetError(QString("'%1' não é um valor numérico válido.").arg(Text));
    try {
        // The dot-free number only feeds the fractioning check; with no fractioning, the stored
        // value is the first parse.
        const double semPontos = numeroQuantidade(TiraPonto(Text));
        bool fracionada = false;
        double fracao = 0;
        if (parametro("ATFRACIONAMENTOITEM") == "S") {
            fracao = dmGlobal->VerificaUnidadeFracionamento(campoItem("UNIDADE_MEDIDA").asString(), semPontos, true, true);
            Sender.setAsFloat(fracao);
            fracionada = true;
        }
        // A line that is neither being edited nor inserted goes into edit before the question and
        // the write.
        if (quAssVendaItem->state() != DatasetState::Edit && quAssVendaItem->state() != DatasetState::Insert)
            quAssVendaItem->edit();
        // Mode "E" stores the typed quantity without the availability question.
        if (parametro("ATMODOPEDIDOASSISTENCIA") != "E")
            PVAssPerguntaDisponibilidade(digitado);
        Sender.setAsFloat(fracionada ? fracao : digitado);
    } catch (...) {
        // Any failure inside the block, including a "Não" to the stock question, stores 0.
        Sender.setAsFloat(0);
    }
}

void TdmTec::quAssVendaItemVEQUANTIDADEIMPRESSASetText(Field& Sender, const QString& Text)
{
    double impressa = 0;
    if (!host::data::parseFloatText(Text, impressa))
        throw host::data::DatasetError(QString("'%1' não é um valor numérico válido.").arg(Text));
    // In mode "R" with a hand-typed total, the total follows the printed quantity at the printed
    // net price. A total of 60 over 4 printed gives 15, so 5 printed gives 75.
    if (parametro("ATMODOTOTALITEM") == "R" && campoItem("VEITTOTALALTERADO").asString() == "S") {
        DetachHandler semTotal(campoItem("TOTAL_UNIT").onChange);
        campoItem("TOTAL_UNIT").setAsFloat(impressa * campoItem("VEITVALORLIQUIDOIMPRESSO").asFloat());
    }
    // Setting "Q" stores the fractioned value of the dot-free text; any other setting stores the
    // parsed number.
    if (parametro("ATFRACIONAMENTOITEM") == "Q")
        Sender.setAsFloat(dmGlobal->VerificaUnidadeFracionamento(campoItem("UNIDADE_MEDIDA").asString(),
                                                                 numeroQuantidade(TiraPonto(Text)), true, true));
    else
        Sender.setAsFloat(impressa);
}

void TdmTec::quAssVendaItemVEQUANTIDADEIMPRESSAChange(Field& Sender)
{
    // Detached so that the edits and writes below do not run this rule again.
    DetachHandler semRegra(Sender.onChange);
    if (parametro("ATGRAVAQTDEIMPRESSA") == "I")
        SalvarAlteracoes(*quAssVendaItem);
    if (parametro("ATOPCAOVALORMANUAL") == "R") {
        quAssVendaItem->edit();
        // The answer "Impresso" stores "I"; any other answer stores "N".
        const QString resposta = dmGlobal->MostraPergunta(
            "Deseja calcular valor manual dos itens pelo valor normal ou valor impresso?", {"Normal", "Impresso"});
        campoItem("VEITOPCAOMANUAL").setAsString(resposta == "Impresso" ? "I" : "N");
    }
}
