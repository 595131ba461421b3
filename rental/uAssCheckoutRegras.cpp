// The checkout's status steps and menu actions on dmTec's current order.

#include "rental/uAssCheckoutRegras.h"

#include "rental/uAssCheckoutConsulta.h"
#include "rental/uAssCheckoutProtocolo.h"
#include "rental/uAssContLocEquipCad.h"

#include "contract_data/uDataTecCont.h"
#include "data/uDataTec.h"

#include "host/PilvOut70.h"
#include "host/Uautorizacao.h"
#include "host/Udatamod.h"
#include "host/Udmglobal.h"
#include "host/Uglobal.h"
#include "host/Upesqprod.h"
#include "host/data/Abort.h"
#include "host/data/Field.h"
#include "host/data/Query.h"
#include "host/db/Database.h"
#include "host/schema/SchemaDefinition.h"
#include "host/ui/Errors.h"
#include "host/ui/WindowRegistry.h"

#include <QPushButton>

namespace asscheckout {
namespace {

// The mode read from the parameter table chooses the flow: "E" and "C" each have their own
// branches below, and any other value takes the plain paths.
QString modoCheckout() { return dmGlobal->Parametro("ATMODOPEDIDOASSISTENCIA"); }

host::data::Field& pedidoCheckout(const char* nome) { return dmTec->campoPedido(nome); }

QString numeroCheckout() { return pedidoCheckout("NUMERO_PEDIDO").asString(); }

bool pedidoCheckoutAberto()
{
    // Every action that reads the header needs an active query with a current record.
    const host::data::Query& venda = *dmTec->quAssVenda;
    return venda.active() && !venda.isEmpty();
}

// The checkout list, when open, reads the stored statuses again.
void mostrarStatusNaLista()
{
    if (TfmAssCheckoutConsulta* lista = fmAssCheckoutConsulta.get())
        lista->MostrarStatusGravado();
}

// The header's status written and posted (the post commits).
void postarStatusCheckout(const QString& status)
{
    host::data::Query& venda = *dmTec->quAssVenda;
    // edit() is called only when the query is not already editing, so changes the caller has
    // pending on the header go out in the same post.
    if (!venda.editing())
        venda.edit();
    pedidoCheckout("IMPRESSO_NF").setAsString(status);
    venda.post();
}

// This writes the status without serial movements. It is used where only the status changes: a
// checkout outside mode "C", and a reopen.
void gravarStatusCheckout(const QString& status)
{
    postarStatusCheckout(status);
    mostrarStatusNaLista();
}

// The status and its serial movements as one commit: a refused save, or a
// piece now out elsewhere, records neither. The lines are counted.
int gravarStatusComSeries(const QString& status)
{
    // RegistraNSStatusPedidoAss fills contador inside the commit's scope. The list is refreshed
    // only after runAsOneCommit returns.
    int contador = 0;
    host::db::runAsOneCommit(*dmGlobal->IBTransaction1, [&] {
        postarStatusCheckout(status);
        RegistraNSStatusPedidoAss(contador);
    });
    mostrarStatusNaLista();
    return contador;
}

bool perguntaCheckout(const QString& texto) { return MostraPergunta(texto, {"Sim", "Não"}) == "Sim"; }

double valorCheckout(const QString& sql)
{
    auto consulta = CriarIbQuery("quChkAux");
    consulta->setSql(sql);
    consulta->open();
    // A query with no rows also reads 0. Only the first column of the first row is read: with 5
    // requested and 3 selected, ValidarCheckout gets 2.
    const double valor = consulta->isEmpty() ? 0 : consulta->field(0)->asFloat();   // null reads 0
    consulta->close();
    return valor;
}

}  // namespace

EstadoCheckout estadoCheckout(const QString& status)
{
    const QString s = status.trimmed();
    // A blank status or "P" can be confirmed and edited, "C" can be released or reopened, "N" can
    // only be reopened, and "L" allows the exit. Any other status, such as "S", leaves every flag
    // false.
    EstadoCheckout e;
    // A back-order ("P") is checked out once its goods arrive.
    e.confirmar = s.isEmpty() || s == "P";
    e.reabrir = s == "C" || s == "N";
    e.liberar = s == "C";
    e.saida = s == "L";
    e.gradeEditavel = s.isEmpty() || s == "P";
    return e;
}

MenuCheckout menuCheckout(const QString& modo, const QString& status)
{
    MenuCheckout m;
    // Mode "E" shows the menu, tip, invoice and pickup protocol whatever the status. Mode "C"
    // shows the menu only for status "L" and hides the invoice. Any other case keeps
    // MenuCheckout's defaults.
    if (modo == "E") {
        m.menuCheckout = m.dica = true;
        m.notaFiscal = true;
        m.protocoloRetirada = true;
    } else if (modo == "C" && status.trimmed() == "L") {
        m.menuCheckout = m.dica = true;
        m.notaFiscal = false;
    }
    return m;
}

void ValidarCheckout(const QString& pedido, bool& perguntar, QString& mensagem)
{
    perguntar = false;
    mensagem.clear();
    const QString numero = QuotedStr(pedido);
    // Requested minus selected quantity for the order. Lines whose VEITCOMPLEMENTO is "S" are left
    // out of both sums, and a null flag counts as not "S".
    const double diferenca = valorCheckout(
        "select (select sum(it.QUANTIDADE) from AVEC85IT it where it.NUMERO_PEDIDO = ped.NUMERO_PEDIDO"
        "   and coalesce(it.VEITCOMPLEMENTO, 'N') <> 'S')"
        " - (select sum(lx.QUANTIDADE) from AVEC85LX lx where lx.NUMERO_PEDIDO = ped.NUMERO_PEDIDO"
        "   and coalesce(lx.VEITCOMPLEMENTO, 'N') <> 'S')"
        " from AVEC8501 ped where ped.NUMERO_PEDIDO = " +
        numero);
    // A nonzero difference does not refuse the checkout; it turns the confirmation into a question
    // for the user.
    if (Trunc2Casas(diferenca) != 0) {
        mensagem = "A quantidade Solicitada é diferente da Selecionada.\rConfirma o Checkout?";
        perguntar = true;
    }
    // This counts the selected lines with no pending code, where a null code is treated the same
    // as an empty one.
    const double livres = valorCheckout("select count(*) from avec85lx lx where lx.numero_pedido = " + numero +
                                        " and coalesce(lx.vecodigopendencia, '') = '' ");
    // This check comes last, so its message replaces the quantity question. With perguntar false,
    // the caller treats the message as a warning.
    if (livres == 0) {
        mensagem = "Não existe(m) equipamento(s) com situação para efetuar o Checkout!";
        perguntar = false;
    }
}

void RecarregarPedido()
{
    if (dmTec->quAssVenda->active())
        CarregaPedidoAssVenda(numeroCheckout(), {});
}

void ConfirmarCheckout()
{
    if (!pedidoCheckoutAberto() || !perguntaCheckout("Confirma Checkout dos Equipamentos?"))
        return;
    const QString modo = modoCheckout();
    if (modo == "E") {
        bool perguntar = false;
        QString mensagem;
        ValidarCheckout(numeroCheckout(), perguntar, mensagem);
        // The global keeps the message of this validation; it is empty when neither check found
        // anything.
        sAuxiliarGeral = mensagem;
        if (!mensagem.trimmed().isEmpty()) {
            if (!perguntar)
                dmGlobal->MostraAviso(mensagem, true);
            if (!perguntaCheckout(mensagem))
                return;
        }
    }
    // Mode "C" records the serial movements together with the status. The count is shown padded to
    // two digits, so 7 reads "07 Equipamento(s) / Complemento(s) Confirmados".
    if (modo == "C") {
        const int contador = gravarStatusComSeries("C");
        dmGlobal->MostraAviso("Checkout Finalizado. \r" + QStringLiteral("%1").arg(contador, 2, 10, QLatin1Char('0')) +
                                  " Equipamento(s) / Complemento(s) Confirmados",
                              false);
    } else {
        // Other modes write only the status, and only mode "E" gets a success notice.
        gravarStatusCheckout("C");
        if (modo == "E")
            dmGlobal->MostraAviso("Checkout Finalizado com Sucesso!", false);
    }
    // The order is reloaded so the header and grids show the status just written.
    RecarregarPedido();
}

void LiberaPedidoFaturamento()
{
    if (!perguntaCheckout("Confirme a liberação do Pedido \"" + numeroCheckout() + "\" ?"))
        return;
    // Status "N", written with its serial movements, marks the order as released for billing
    // outside mode "E".
    gravarStatusComSeries("N");
    RecarregarPedido();
}

void GerarContratoPedidoAss()
{
    // The action goes ahead only when AUX2 is "1" and the order is checked out ("C"); any other
    // case returns without a message.
    if (!pedidoCheckoutAberto() || pedidoCheckout("AUX2").asString() != "1" ||
        pedidoCheckout("IMPRESSO_NF").asString().trimmed() != "C")
        return;
    if (!perguntaCheckout("Confirma a liberação do Faturamento do Pedido?"))
        return;
    // An order reopened after its release keeps the contract it made: a
    // second release marks it again instead of making another.
    dmGlobal->MostraAviso(dmTec->ContratarPedidoAssistencia(numeroCheckout()).aviso(), false);
}

void LiberarFaturamento()
{
    if (modoCheckout() == "E")
        GerarContratoPedidoAss();
    else
        LiberaPedidoFaturamento();
    RecarregarPedido();
    mostrarStatusNaLista();
}

void EmissaoNotaFiscal()
{
    if (!pedidoCheckoutAberto())
        return;
    TfmAssContCadLocEquip* registro = fmAssContCadLocEquip;
    // The register form that is already open is reused; otherwise one is created for this run.
    if (!registro)
        registro = fmAssContCadLocEquip.create();
    host::ui::ReleaseOnExit liberar(fmAssContCadLocEquip);
    CarregaContrato(pedidoCheckout("ACCODIGO").asInteger());
    // The register's button runs its handler guarded: a refusal there is
    // shown by it and ends this operation too.
    const unsigned long falhas = host::ui::guardedFailures();
    registro->btImprimir->click();
    if (host::ui::guardedFailures() != falhas)
        host::abortOperation();
}

void ImprimirProtocolo(const QString& tipo)
{
    if (pedidoCheckoutAberto())
        VisualizarProtocoloEntregaContrato(pedidoCheckout("ACCODIGO").asInteger(), tipo);
}

void SaidaEquipamentos()
{
    if (!pedidoCheckoutAberto() ||
        !perguntaCheckout("Confirme a Saída do(s) Equipamento(s) do Pedido \"" + numeroCheckout() + "\" ?"))
        return;
    // In mode "E", the serial check, then the invoice, then status "S" run in that order, and the
    // delivery protocol is shown only after the status is committed.
    const bool modoE = modoCheckout() == "E";
    if (modoE) {
        // Refused before the invoice: the exit's own check comes after it,
        // and an invoice issued for a piece out elsewhere stands.
        host::RecusarNumerosSerieForaDoPedido(numeroCheckout());
        EmissaoNotaFiscal();
    }
    gravarStatusComSeries("S");
    if (modoE)
        VisualizarProtocoloEntregaContrato(pedidoCheckout("ACCODIGO").asInteger(), "Entrega");
    RecarregarPedido();
}

bool SenhaReabrirCheckout()
{
    QString senha;
    if (!SelecionaSenha("Senha para Reabrir Checkout", "Informe a senha para Reabrir Checkout:", senha))
        return false;
    if (senha.trimmed() != parametroAparado("ATSENHAOPERACOESESPECIAIS"))
        dmGlobal->MostraAviso("Aviso: operação abortada.\rA senha informada é inválida!", true);
    return true;
}

void ReabrirCheckout()
{
    // This returns false only when the password dialog is cancelled.
    if (!pedidoCheckoutAberto() || !SenhaReabrirCheckout())
        return;
    const QString numero = numeroCheckout();
    // The item and quoted lists are reloaded before the status is cleared, so the grid shows the
    // current lines when it becomes editable again.
    dmTec->CarregaPedidoAssVendaItem(numero, {}, {});
    dmTec->CarregaPedidoAssVendaCotado(numero, {});
    // An empty status lets estadoCheckout allow confirmation and grid editing again.
    gravarStatusCheckout({});
    RecarregarPedido();
}

namespace {

// The replaced line added to the order's contract. Only this insert is
// undone when it fails: other work pending in the transaction stays.
void incluirItemContratoPendencia()
{
    TdmTec& tec = *dmTec;
    auto linha = [&tec](const char* nome) -> host::data::Field& { return tec.campoCotado(nome); };
    host::db::Transaction& tr = *dmGlobal->IBTransaction1;
    // The savepoint is taken before the key is drawn, so the key lookup and the insert fall inside
    // its scope.
    host::db::Savepoint inclusao(tr);
    try {
        const int chave = ProximaChave(host::schema::kGeneratorContractItem, "ACITCODIGO", "AATC05ACIT");
        host::data::Query& aux = *dmGlobal->quAuxiliar;
        aux.close();
        // Text values go in through QuotedStr and numbers through ValueToSQL. The contract key
        // comes from the header, and the product, quantity and prices come from the current quoted
        // line.
        aux.setSql("INSERT INTO AATC05ACIT (acitcodigo, accodigo, clcodigo, prcodigo, acitquantidade,"
                   " acitvalorunitario, acitvalor, acitobservacao, acitnumeroserie, acitcomplemento) VALUES(" +
                   QString::number(chave) + ", " + QString::number(pedidoCheckout("ACCODIGO").asInteger()) + ", " +
                   QuotedStr(pedidoCheckout("CODIGO_CLIENTE").asString()) + ", " +
                   QuotedStr(linha("CODIGO").asString()) + ", " + ValueToSQL(linha("QUANTIDADE").asFloat()) + ", " +
                   ValueToSQL(linha("VALOR").asFloat()) + ", " + ValueToSQL(linha("TOTAL_UNIT").asFloat()) + ", " +
                   QuotedStr(linha("OBS").asString()) + ", " + QuotedStr(linha("VEITNUMEROSERIE").asString()) +
                   ", " + QuotedStr(linha("VEITCOMPLEMENTO").asString()) + ")");
        aux.execSql();
        host::data::Query& cotado = *tec.quAssVendaCotado;
        if (!cotado.editing())
            cotado.edit();
        // The replaced line's pending code is cleared on the quoted row, which is left in edit.
        linha("VECODIGOPENDENCIA").setAsString({});
        // After release(), active() is false, so an error from commitRetaining is only logged and
        // nothing is rolled back.
        inclusao.release();
        tr.commitRetaining();
    } catch (const std::exception& erro) {
        if (inclusao.active())
            inclusao.rollback();
        // The error is logged and not rethrown, so the caller carries on as though the line had
        // been added.
        dmGlobal->Log("[AlterarItemPendencia]", " EXCEPTION --> " + QString::fromUtf8(erro.what()));
    }
}

}  // namespace

void AlterarItemPendencia()
{
    TdmTec& tec = *dmTec;
    host::data::Query& cotado = *tec.quAssVendaCotado;
    // Only a quoted line that has a pending code can have its product replaced.
    if (!pedidoCheckoutAberto() || !cotado.active() || cotado.isEmpty() ||
        tec.campoCotado("VECODIGOPENDENCIA").asString().trimmed().isEmpty())
        return;
    QString produto, descricao;
    double preco = 0, estoque = 0, reservado = 0, promocional = 0, custo = 0;
    if (!SelecionaProduto(produto, descricao, preco, estoque, reservado, promocional, custo))
        return;
    const QString antigo = tec.campoCotado("CODIGO").asString();
    // Codes are compared trimmed; choosing the same product leaves nothing to replace.
    if (produto.trimmed() == antigo.trimmed())
        return;
    const QString pedido = tec.campoCotado("NUMERO_PEDIDO").asString();
    const QString cod = tec.campoCotado("COD").asString();
    if (!tec.PVAssVerificaEstoquePendencia("AVEC85LX", pedido, produto, cod, pedidoCheckout("OPERACAO").asString(),
                                           tec.campoCotado("OBS").asString(),
                                           pedidoCheckout("VECODIGOPENDENCIA").asString(),
                                           tec.campoCotado("QUANTIDADE").asFloat(), tec.campoCotado("VALOR").asFloat()))
        dmGlobal->MostraAviso("Aviso: operação abortada!", true);
    // In storage, the old product's line on this order and COD gets its pending code set to an
    // empty string.
    UpdateCampoCommit("AVEC85LX", "VECODIGOPENDENCIA", "''",
                      " where NUMERO_PEDIDO = " + QuotedStr(pedido) + " and COD = " + QuotedStr(cod) +
                          " and CODIGO = " + QuotedStr(antigo));
    tec.CarregaPedidoAssVendaCotado(numeroCheckout(), {});
    // After the reload, locating by COD brings the cursor back to the line being replaced.
    cotado.locate("COD", cod);
    if (!cotado.editing())
        cotado.edit();
    tec.campoCotado("CODIGO").setAsString(produto.trimmed());
    const QString status = pedidoCheckout("IMPRESSO_NF").asString().trimmed();
    // The user is asked about the contract only when the order is released ("L") or out ("S").
    if ((status == "L" || status == "S") && perguntaCheckout("Deseja incluir o item no Contrato Gerado?"))
        incluirItemContratoPendencia();
}

}  // namespace asscheckout
