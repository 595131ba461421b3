// The requested lines of an assistance order (quAssVendaItem): defaults of
// a new line, the insert guard, save and delete with their texts, audit and
// re-totalling, the calculated values and the quantity/total chain.

#include "data/uDataTec.h"
#include "data/uDataTecPedidoAss.h"
#include "data/uDataTecPedidoAssTela.h"

#include "host/PilvCpr70.h"
#include "host/PilvOut70.h"
#include "host/Udatamod.h"
#include "host/data/Abort.h"
#include "host/data/HandlerGuard.h"
#include "host/db/Database.h"

using host::data::Dataset;
using host::data::DatasetState;
using host::data::DetachHandler;
using host::data::Field;

namespace {

// The header's totals from the lines as stored, saved at once: another
// desk, and a contract made next, read the total the lines give.
void gravaTotaisPedidoAss(TdmTec& tec)
{
    PedidoAssVendaAtualizarTotalizador();
    // Only a header left in edit or insert is posted; a header already browsing has nothing
    // pending, so the totals call alone stands.
    if (tec.quAssVenda->editing())
        tec.quAssVenda->post();
}

}  // namespace

void TdmTec::quAssVendaItemNewRecord(Dataset& DataSet)
{
    // Runs before every default below, so where it and they touch the same field, the defaults set
    // here win.
    ZerarFloatField(DataSet);
    campoItem("DATA_EMISSAO").setValue(campoPedido("DATA_EMISSAO").value());
    campoItem("AOCODIGO").setAsInteger(0);
    // A new line starts as delivery kind "I", shown as "Imediata" by the VEITENTREGA caption, and
    // with no photo and no hand-typed total.
    campoItem("VEITENTREGA").setAsString("I");
    campoItem("VEITFOTO").setAsString("N");
    campoItem("VEITTOTALALTERADO").setAsString("N");
    // The quantity is set to 1 only under this setting; otherwise it keeps whatever the zeroing
    // call left.
    if (parametro("ATAVISOESTOQUEITEM") == "S")
        campoItem("QUANTIDADE").setAsFloat(1);
    // The location is the acec1401 code whose leFilial matches the header's VELOCAL.
    if (parametro("ATLOCALITEMFILIAL") == "S")
        campoItem("LECODIGO").setAsString(
            CarregaDado("codigo", "acec1401", "where leFilial = " + QuotedStr(campoPedido("VELOCAL").asString())));
    const QString vendedor = campoPedido("CODIGO_VENDEDOR").asString();
    // A header without a seller leaves both the seller and the commission untouched; the
    // commission is looked up in augc0501 only under settings "C" or "2".
    if (!vendedor.isEmpty()) {
        campoItem("FOCODIGOVENDEDOR").setAsString(vendedor);
        const QString comissao = parametro("ATCOMISSAOPRODUTOVENDEDOR");
        if (comissao == "C" || comissao == "2")
            campoItem("VEITCOMISSAO").setAsFloat(
                CarregaNumero("fComissao", "augc0501", "where fCod = " + QuotedStr(vendedor)));
    }
    // Receives the line's dataset and the LECODIGO field name after the branch-location default,
    // so it sees that default when it runs.
    dmGlobal->VerificaLocalEstoqueOperacao(campoPedido("OPERACAO").asString(), "LECODIGO",
                                           campoPedido("CODIGO_CLIENTE").asString(), &DataSet);
    // Starts as "N"; the QUANTIDADE validation sets it to "S" when the user types a quantity.
    campoItem("VEITQUANTIDADEALTERADA").setAsString("N");
}

void TdmTec::quAssVendaItemBeforeInsert(Dataset&)
{
    // A line needs a saved header: an inactive or empty header query shows this notice.
    if (!quAssVenda->active() || quAssVenda->isEmpty())
        dmGlobal->MostraAviso("Informe os dados do pedido.", true);
    // A header still being inserted is posted first, so it exists before any of its lines.
    if (quAssVenda->state() == DatasetState::Insert)
        quAssVenda->post();
}

void TdmTec::quAssVendaItemBeforePost(Dataset& DataSet)
{
    // A closed order is refused before any field of the line is touched.
    assvenda::RecusarLinhaDePedidoFechado();
    const QString naoInformado = QStringLiteral("Campo '%1' não informado.");
    {
        // While this guard lives, QUANTIDADE's validation is detached, so the automatic quantity
        // of 1 below does not mark VEITQUANTIDADEALTERADA as typed.
        DetachHandler semValidar(campoItem("QUANTIDADE").onValidate);
        if (campoItem("CODIGO").isNull())
            dmGlobal->MostraErro("Produto Inválido!");
        // An empty order number is taken from the header; the null check after it still catches a
        // header that has no number.
        if (campoItem("NUMERO_PEDIDO").asString().isEmpty())
            campoItem("NUMERO_PEDIDO").setValue(campoPedido("NUMERO_PEDIDO").value());
        if (campoItem("NUMERO_PEDIDO").isNull())
            dmGlobal->MostraErro(naoInformado.arg("Numero Documento"));
        if (campoItem("CODIGO").isNull())
            dmGlobal->MostraErro(naoInformado.arg("Código"));
        if (campoItem("QUANTIDADE").asFloat() <= 0) {
            // "P" forces the quantity to 1 and "N" shows the notice; any other value lets a zero
            // or negative quantity through.
            const QString impressa = parametro("ATGRAVAQTDEIMPRESSA");
            if (impressa == "P")
                campoItem("QUANTIDADE").setAsFloat(1);
            else if (impressa == "N")
                dmGlobal->MostraAviso("Quantidade deve ser maior que zero!", true);
        }
        // A zero or negative price is refused unless ATVALORZEROITEM is "N".
        if (campoItem("VALOR").asFloat() <= 0 && parametro("ATVALORZEROITEM") != "N")
            dmGlobal->MostraAviso(naoInformado.arg("Valor"), true);
    }
    pedidoass::recusarSerieDigitada(*quAssVendaItem);
    // The total and the IPI are recomputed after the corrections above, so they use the final
    // quantity and price.
    PVAssVerificaValorTotalItem();
    PVAssValorIPIItem();
    campoItem("UGMODIFICADO").setAsDateTime(QDateTime::currentDateTime());
    // A new line, or one without a positive COD, gets its number here; the lambda lets
    // numerarLinhaNova draw it from SequenciaVendasItem.
    if (quAssVendaItem->state() == DatasetState::Insert || campoItem("COD").asInteger() < 1)
        pedidoass::numerarLinhaNova(
            *quAssVendaItem, [](const QString& p) { return dmGlobal->SequenciaVendasItem(p); }, 1);
    // The BEFOREPOST event runs last, once the line is complete and numbered.
    ZelDevVerificarEvento(&DataSet, "BEFOREPOST");
}

void TdmTec::PVAssVerificaValorTotalItem()
{
    // A free total, or one the user has typed, is kept as it is.
    if (parametro("ATTOTALITEMLIVRE") == "S" || campoItem("VEITTOTALALTERADO").asString() == "S")
        return;
    const QString modoTotal = parametro("ATMODOTOTALITEM");
    // In modes "S" and "R" the price follows the total (see the TOTAL_UNIT change), so the total
    // is never derived from the price here.
    if (modoTotal == "S" || modoTotal == "R")
        return;
    // Detached while this runs, so writing the total does not start the TOTAL_UNIT change handler
    // and recompute VALOR.
    DetachHandler semTotal(campoItem("TOTAL_UNIT").onChange);
    const double valor = campoItem("VALOR").asFloat();
    const double quantidade = campoItem("QUANTIDADE").asFloat();
    const double d = campoItem("DESCONTO").asFloat() / 100.0;
    const QString arredondamento = parametro("ATARREDONDAMENTOITEM");
    double total = 0;
    // "U" and "S" pass the unit price and the discount amount through Trunc2Casas separately, and
    // "C" does so for the net unit price and then the product. Otherwise no cut is made: price 20,
    // discount 5 % and quantity 3 give 3 × (20 − 1) = 57.
    if (arredondamento == "U" || arredondamento == "S")
        total = (Trunc2Casas(valor) - Trunc2Casas(valor * d)) * quantidade;
    else if (arredondamento == "C")
        total = Corta2Casas(quantidade * Trunc2Casas(valor - valor * d));
    else
        total = quantidade * (valor - valor * d);
    campoItem("TOTAL_UNIT").setAsFloat(total);
}

void TdmTec::quAssVendaItemAfterPost(Dataset& DataSet)
{
    // The line and its reservation are stored together; the header's totals
    // come last, so that a header that cannot be saved refuses only them.
    if (campoPedido("IMPRESSO_NF").asString() == "N")
        dmGlobal->AtualizaReservaEstoqueProduto(campoItem("CODIGO").asString(),
                                                campoItem("COD_EMB_COLECAO").asString());
    // commitRetaining commits the line and its reservation but keeps the transaction open for the
    // steps that follow.
    dmGlobal->IBTransaction1->commitRetaining();
    ZelDevVerificarEvento(&DataSet, "AFTERPOST");
    // Re-reads the saved record, so values the database filled in show on the line.
    DataSet.refresh();
    // Stores the product's PRGERANS from ACEC1101 in sAuxiliarGeral, where other code can read it
    // after the save.
    sAuxiliarGeral = CarregaDado("PRGERANS", "ACEC1101", " where CODIGO = " + QuotedStr(campoItem("CODIGO").asString()));
    gravaTotaisPedidoAss(*this);
}

void TdmTec::quAssVendaItemBeforeDelete(Dataset& DataSet)
{
    assvenda::RecusarLinhaDePedidoFechado();
    ZelDevVerificarEvento(&DataSet, "BEFOREDELETE");
    const QString senha = parametro("ATSENHAEXCLUSAOPEDIDO");
    // A dataset tagged 9, or a blank password setting, skips the password.
    if (DataSet.tag() != 9 && !senha.trimmed().isEmpty()) {
        // A wrong password aborts the deletion before anything is removed.
        if (!VerificaValidadeSenha(senha, "Senha de Exclusão de Pedido de Venda"))
            throw host::Abort();
        // Read again: another desk may have released the order while the
        // password was asked.
        assvenda::RecusarLinhaDePedidoFechado();
    }
    const QString produto = campoItem("CODIGO").asString();
    const QString pedido = campoItem("NUMERO_PEDIDO").asString();
    const int cod = campoItem("COD").asInteger();
    // AfterDelete takes the product from here, not from the dataset, whose current record is no
    // longer the deleted line.
    sCodigoExcluido = produto;

    // A back-order's line: the first configured line of its origin order
    // still pending for it goes with it.
    if (parametro("ATMODOPEDIDOASSISTENCIA") == "E" && campoPedido("IMPRESSO_NF").asString().trimmed() == "P") {
        // The origin order is the header's VEPROPOSTA, and the pending line must name this order
        // in vecodigopendencia.
        const QString origem = campoPedido("VEPROPOSTA").asString();
        const QVariant pendente = host::db::selectValue(
            *dmGlobal->IBTransaction1,
            "select first 1 COD from AVEC85LX where numero_pedido = :ORIGEM and codigo = :PRODUTO"
            " and vecodigopendencia = :PEDIDO",
            {{"ORIGEM", origem}, {"PRODUTO", produto}, {"PEDIDO", campoPedido("NUMERO_PEDIDO").asString()}});
        // When no pending line is found, nothing is deleted from AVEC85LX.
        if (pendente.isValid() && !pendente.isNull())
            DeletaRegistrosCommit("AVEC85LX", " where numero_pedido = " + QuotedStr(origem) + " and cod = " +
                                                  QuotedStr(pendente.toString()) + " and codigo = " + QuotedStr(produto));
    }

    const QString colecao = parametro("ATCOLECAOFECHADA");
    const QString componentes = "Where NUMERO_PEDIDO = " + QuotedStr(pedido);
    const QString geradas = " AND VEITCODIGOGENERICO = " + QuotedStr(produto) + " and obs = 'COLECAO FECHADA' ";
    // Generated lines are matched by AUX3 as quoted text in modes "M" and "A", and by
    // VEITSEQUENCIAGENERICO as a number in mode "V"; with any other setting none are deleted.
    if (colecao == "M" || colecao == "A")
        DeletaRegistros("AVEC85IT", componentes + " AND AUX3 = " + QuotedStr(QString::number(cod)) + geradas);
    else if (colecao == "V")
        DeletaRegistros("AVEC85IT", componentes + " AND VEITSEQUENCIAGENERICO = " + QString::number(cod) + geradas);

    // Only this product's serial numbers on this order that have no OPCODIGO are removed.
    ExcluirRegistroNumerosSerieProduto(" where PRCODIGO = " + QuotedStr(produto) + " and VECODIGO = " +
                                       QuotedStr(pedido) + " and coalesce(OPCODIGO, 0) = 0 ");
    // The observations are keyed by the order and the line's COD, the same key that the COD change
    // handler moves.
    DeletaRegistrosCommit("AUGC70OB", " where OBID = 'V' \r and OBCODIGO = " + QuotedStr(pedido) +
                                          " and OBSEQUENCIA = " + QString::number(cod));

    // What this line took from its origin order's delivered quantity goes back.
    const QString pedidoOrigem = campoItem("VEPEDIDOORIGEM").asString();
    const int sequenciaOrigem = campoItem("VEITSEQUENCIAORIGEM").asInteger();
    // Runs only in mode "C", for a line that names both an origin order and a positive origin
    // sequence.
    if (parametro("ATBAIXAPEDIDOORIGEM") == "C" && sequenciaOrigem > 0 && !pedidoOrigem.trimmed().isEmpty()) {
        // For example, a line of quantity 4 whose origin line had delivered 10 leaves that origin
        // line at 6.
        host::db::executeSql(*dmGlobal->IBTransaction1,
                             "update avec85it set VEITENTREGAQUANTIDADE = VEITENTREGAQUANTIDADE - :QUANTIDADE"
                             " where numero_pedido = :ORIGEM and codigo = :PRODUTO and cod = :SEQUENCIA",
                             {{"QUANTIDADE", campoItem("QUANTIDADE").asFloat()},
                              {"ORIGEM", pedidoOrigem},
                              {"PRODUTO", produto},
                              {"SEQUENCIA", sequenciaOrigem}});
        dmGlobal->IBTransaction1->commitRetaining();
    }
    // The deleted line's key is built here, while the record is still current; AfterDelete writes
    // it.
    dmGlobal->MontaChavePrimariaExcluida(sAuxiliarExclusao, DataSet);
}

void TdmTec::quAssVendaItemAfterDelete(Dataset& DataSet)
{
    ZelDevVerificarEvento(&DataSet, "AFTERDELETE");
    // The deletion's own records are stored with it; the header's totals come
    // last, so that a header the user left unfit to save refuses only them.
    dmGlobal->GravaLog(IbUserName(),
                       "Deletou item do pedido de venda assistência" + campoPedido("NUMERO_PEDIDO").asString(),
                       sCodigoExcluido, "AVEC85IT", hoje(), QDateTime::currentDateTime());
    // The line is gone, so the package code is looked up again in acec1101 using the saved
    // product.
    if (campoPedido("IMPRESSO_NF").asString() == "N")
        dmGlobal->AtualizaReservaEstoqueProduto(
            sCodigoExcluido, CarregaDado("cod_emb_colecao", "acec1101", "where codigo = " + QuotedStr(sCodigoExcluido)));
    // Writes the key that BeforeDelete built into sAuxiliarExclusao.
    dmGlobal->GravaChavePrimariaExcluida(sAuxiliarExclusao, "AVEC85IT");
    dmGlobal->IBTransaction1->commitRetaining();
    gravaTotaisPedidoAss(*this);
}

void TdmTec::quAssVendaItemAfterScroll(Dataset&)
{
    const QString produto = campoItem("CODIGO").asString();
    // Only mode "E" loads the product's specification; every scroll reloads the equipment
    // composition.
    if (parametro("ATMODOPEDIDOASSISTENCIA") == "E")
        CarregaEspecificacaoProduto(produto);
    CarregarComposicaoEquipamento(produto);
}

void TdmTec::quAssVendaItemBeforeClose(Dataset& DataSet)
{
    // Only the BEFORECLOSE event runs here.
    ZelDevVerificarEvento(&DataSet, "BEFORECLOSE");
}

void TdmTec::quAssVendaItemCalcFields(Dataset&)
{
    auto valor = [this](const char* nome) { return campoItem(nome).asFloat(); };
    const double quantidade = valor("QUANTIDADE");
    const double total = valor("TOTAL_UNIT");
    const double impressa = valor("VEQUANTIDADEIMPRESSA");
    // The net unit price is the total over the quantity: a total of 57 over 3 gives 19, and a
    // quantity of 0 gives 0 instead of a division.
    campoItem("VEITVALORLIQUIDO").setAsFloat(quantidade > 0 ? total / quantidade : 0);
    campoItem("VEITVALORLIQUIDOIMPRESSO").setAsFloat(impressa > 0 ? total / impressa : 0);
    // The delivery balance is written only when the line has a positive total to deliver.
    if (valor("VEITENTREGATOTAL") > 0)
        campoItem("VEITENTREGASALDO").setAsFloat(valor("VEITENTREGATOTAL") - valor("VEITENTREGAQUANTIDADE"));
    // The CMV total is written only for a positive unit CMV; the difference and markup below read
    // it after this step of the same pass.
    if (valor("VEITCMV") > 0)
        campoItem("VEITVALORCMVTOTAL").setAsFloat(quantidade * valor("VEITCMV"));
    const QString cmv = parametro("ATCMVITEM");
    // The CMV difference and markup are computed only under settings "S" and "M".
    if (cmv == "S" || cmv == "M") {
        const double cmvTotal = valor("VEITVALORCMVTOTAL");
        campoItem("VEITVALORCMVDIFERENCA").setAsFloat(total - cmvTotal);
        const double alternativo = valor("VEITCUSTOALTERNATIVO");
        const double totalImpresso = valor("VEITTOTALIMPRESSO");
        // Mode "M" takes the markup from the alternative cost when the line has an alternative
        // product and all three values are positive; otherwise it is the total over the CMV total.
        if (cmv == "M" && !campoItem("PRCODIGOALTERNATIVO").asString().isEmpty() && alternativo > 0 &&
            quantidade > 0 && totalImpresso > 0)
            campoItem("VEITVALORCMVMARKUP").setAsFloat(alternativo * quantidade / totalImpresso);
        else if (total > 0 && cmvTotal > 0)
            campoItem("VEITVALORCMVMARKUP").setAsFloat(total / cmvTotal);
    }
    // For example, price 12 and cost 10 give (1.2 − 1) × 100 = 20 %.
    if (valor("PCO_CUSTO") > 0)
        campoItem("VEITVALORCUSTODIF").setAsFloat((valor("VALOR") / valor("PCO_CUSTO") - 1) * 100);
}

void TdmTec::quAssVendaItemQUANTIDADEChange(Field&)
{
    // A quantity change on a browsing line puts the line into edit first.
    if (!quAssVendaItem->editing())
        quAssVendaItem->edit();
    // Detached so that this write does not run the TOTAL_UNIT rule that derives the price from the
    // total.
    DetachHandler semTotal(campoItem("TOTAL_UNIT").onChange);
    const double quantidade = campoItem("QUANTIDADE").asFloat();
    const double valor = campoItem("VALOR").asFloat();
    // A zero quantity or price, or a hand-typed total, leaves the total as it is.
    if (quantidade > 0 && valor > 0 && campoItem("VEITTOTALALTERADO").asString() != "S") {
        double total = quantidade * valor;
        const double desconto = campoItem("DESCONTO").asFloat();
        // For example, quantity 2 and price 15 give 30, and a 10 % discount cuts that to 27.
        if (desconto != 0)
            total = Trunc2Casas(total - total * desconto / 100.0);
        campoItem("TOTAL_UNIT").setAsFloat(total);
    }
}

void TdmTec::quAssVendaItemQUANTIDADEValidate(Field&)
{
    // Marks the quantity as typed; BeforePost detaches this handler for its own corrections.
    campoItem("VEITQUANTIDADEALTERADA").setAsString("S");
}

void TdmTec::quAssVendaItemTOTAL_UNITChange(Field& Sender)
{
    // Detached so that writing the cut value back does not call this handler again.
    DetachHandler semTotal(Sender.onChange);
    const double total = Trunc2Casas(Sender.asFloat());
    Sender.setAsFloat(total);
    const QString modo = parametro("ATMODOTOTALITEM");
    const double quantidade = campoItem("QUANTIDADE").asFloat();
    // In modes "S" and "R" the price follows the total: 57 over 3 gives a price of 19. A total of
    // 0 clears the hand-typed flag, and any other total sets it.
    if ((modo == "S" || modo == "R") && quantidade > 0) {
        campoItem("VALOR").setAsFloat(total / quantidade);
        campoItem("VEITTOTALALTERADO").setAsString(total == 0 ? "N" : "S");
    }
}

void TdmTec::quAssVendaItemCODChange(Field& Sender)
{
    // Only an existing line being edited moves its observations, since a line being inserted has
    // none yet.
    if (quAssVendaItem->state() != DatasetState::Edit)
        return;
    const QVariant anterior = Sender.oldValue();
    // A line that had no number, or keeps the same one, has nothing to move.
    if (anterior.isNull() || anterior.toInt() == Sender.asInteger())
        return;
    // Moves the observations from the old number to the new one, and commits at once.
    UpdateCampoCommit("AUGC70OB", "OBSEQUENCIA", QString::number(Sender.asInteger()),
                      " where OBCODIGO = " + QuotedStr(campoItem("NUMERO_PEDIDO").asString()) + " and OBID = 'V' " +
                          " and OBSEQUENCIA = " + QString::number(anterior.toInt()));
}

void TdmTec::quAssVendaItemVEITCOMPLEMENTOGetText(Field& Sender, QString& Text, bool)
{
    // Any value other than "S", empty included, shows "Não".
    Text = Sender.asString() == "S" ? QStringLiteral("Sim") : QStringLiteral("Não");
}

void TdmTec::CarregaEspecificacaoProduto(const QString& produto)
{
    dmGlobal->CarregaObservacao(produto, "P", 2);
}

void TdmTec::CarregarComposicaoEquipamento(const QString& produto)
{
    // The query is closed first so that the new PRCODIGO parameter applies when it reopens.
    quEqpCfgComp->close();
    quEqpCfgComp->paramByName("PRCODIGO")->setAsString(produto.trimmed());
    try {
        quEqpCfgComp->open();
    } catch (const host::db::DbError&) {
        quEqpCfgComp->close();   // an equipment without a readable composition shows none
    }
}
