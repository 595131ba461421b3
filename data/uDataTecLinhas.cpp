// Rules that parts lines and service lines share (see uDataTecLinhas.h).

#include "data/uDataTecLinhas.h"

#include "data/uDataTec.h"

#include "host/Udatamod.h"
#include "host/Udmglobal.h"
#include "host/Uglobal.h"

#include "host/data/Format.h"
#include "host/ui/WindowRegistry.h"

#include <cmath>

using host::data::Field;

namespace uDataTecLinhas {
namespace {

// True only when the window registered as "fmAssAndamento" exists and is also the active form;
// left open in the background, it does not count.
bool andamentoAtivo()
{
    host::ui::Form* andamento = host::ui::WindowRegistry::find("fmAssAndamento");
    return andamento && andamento == host::ui::WindowRegistry::activeForm();
}

// All three start at zero, so a lookup that finds no row hands back zeros and the caller writes
// zeros.
struct LinhaTabela {
    double desconto = 0, valor = 0, acrescimo = 0;
};

// Discount, value and mark-up of one price-table row (zeros without a row).
LinhaTabela linhaTabela(const QString& condicao)
{
    // "first 1" with no order by keeps a single row when the condition matches several, whichever
    // the database returns first.
    std::unique_ptr<host::data::Query> consulta = CriarIbQuery();
    consulta->setSql("select first 1 pdDesconto, pdValor, pdAcrescimo from Acec11pd " + condicao);
    consulta->open();
    LinhaTabela linha;
    if (!consulta->isEmpty()) {
        linha.desconto = consulta->fieldByName("PDDESCONTO")->asFloat();
        linha.valor = consulta->fieldByName("PDVALOR")->asFloat();
        linha.acrescimo = consulta->fieldByName("PDACRESCIMO")->asFloat();
    }
    consulta->close();
    return linha;
}

// The customer's sales band from Augc0301; modes F and M use it to choose the band's row of
// Acec11pd.
QString faixaCliente(const QString& cliente)
{
    return CarregaDado("clFaixaVenda", "Augc0301", "Where Codigo_Cliente = " + QuotedStr(cliente));
}

bool linhaDoCliente(const QString& codigo, const QString& cliente)
{
    return ContadorDados("prCodigo", "acec11pd", codigo.toUpper(), " and clCodigo = " + QuotedStr(cliente), false) > 0;
}

// The customer's own row for the product: a discount above 0 is taken, and
// without one the row's value is the price.
void precoCliente(const CamposPreco& campos, const QString& cliente, const QString& codigo)
{
    // Without a row of the customer's own, both fields keep what they hold.
    if (!linhaDoCliente(codigo, cliente))
        return;
    const LinhaTabela linha =
        linhaTabela("Where prCodigo = " + QuotedStr(codigo) + " and clCodigo = " + QuotedStr(cliente));
    campos.desconto->setAsFloat(linha.desconto);
    // Written as !(x > 0) so that a zero, negative or unreadable discount all fall back to the
    // row's value. Example: discount 0 and value 12.5 sets the price to 12.5; discount 5 sets only
    // the 5 percent.
    if (!(linha.desconto > 0))
        campos.valor->setAsFloat(linha.valor);
}

}  // namespace

int itemDaNovaLinha(const TdmTec& tec)
{
    // The progress window's search list wins, but only if it has an AOITCODIGO column; without
    // one, the current order item is tried next.
    if (andamentoAtivo() && tec.quPesqOS->active() && !tec.quPesqOS->isEmpty())
        if (Field* item = tec.quPesqOS->findField("AOITCODIGO"))
            return item->asInteger();
    if (tec.quOSItem->active() && !tec.quOSItem->isEmpty())
        return tec.quOSItemAOITCODIGO->asInteger();
    return 0;
}

int proximaDaOrdem(const QString& coluna, const QString& tabela, int aoCodigo)
{
    std::unique_ptr<host::data::Query> consulta = CriarIbQuery();
    // The order code is compared as quoted text. Example: a largest number of 7 gives 8.
    consulta->setSql("select max(" + coluna + ") as prox from " + tabela + " where aocodigo = " +
                     QuotedStr(QString::number(aoCodigo)));
    consulta->open();
    const int proxima = consulta->fieldByName("PROX")->asInteger() + 1;
    consulta->close();
    return proxima;
}

int proximaEntrada(int aoCodigo, int aaCodigo)
{
    const double maior = CarregaNumero("Max(AAITSEQUENCIA)", "AATC01AAIT",
                                       "Where aoCodigo =" + QString::number(aoCodigo) +
                                           " and aaCodigo  =" + QString::number(aaCodigo));
    // The maximum arrives as a double and std::trunc drops any fraction before the cast, so a
    // stored maximum of 3 gives 4.
    return static_cast<int>(std::trunc(maior)) + 1;
}

void gravarItemPendente(TdmTec& tec)
{
    // Only an open item dataset can hold a row still being typed.
    if (tec.quOSItem->active())
        GravarPendente(*tec.quOSItem);
}

void tabelaPreco(TdmTec& tec, const CamposPreco& campos, const ProdutoPreco& produto,
                 const QString& colunaDescontoRamo)
{
    // Each mode writes only its own fields; any other value, an empty one included, leaves the
    // line as it is.
    const QString modo = parametroAparado("ATTABELAPRECO");
    const QString cliente = tec.quOSCLCODIGO->asString();
    const QString codigo = produto.codigo;
    if (modo == "F") {
        const QString faixa = faixaCliente(cliente);
        // Mode F writes the band's discount only; the unit value is not touched.
        campos.desconto->setAsFloat(CarregaNumero(
            "pdDesconto", "Acec11pd", "Where pdFaixaVenda = " + QuotedStr(faixa) + " and prCodigo = " + QuotedStr(codigo)));
    } else if (modo == "M") {
        const QString faixa = faixaCliente(cliente);
        const double acrescimo = CarregaNumero(
            "PDACRESCIMO", "Acec11pd", "Where pdFaixaVenda = " + QuotedStr(faixa) + " and prCodigo = " + QuotedStr(codigo));
        // The value starts from cmvMoeda when that is positive, else from what the line holds, and
        // is then raised by the mark-up percent. Example: cmvMoeda 100 and mark-up 10 gives 110.
        if (produto.cmvMoeda > 0)
            campos.valor->setAsFloat(produto.cmvMoeda);
        if (acrescimo > 0)
            campos.valor->setAsFloat(campos.valor->asFloat() * (1 + acrescimo / 100));
    } else if (modo == "S") {
        precoCliente(campos, cliente, codigo);
    } else if (modo == "E") {
        // A line flagged as a promotion ("S") keeps its price.
        if (campos.promocao->asString() != "S")
            precoCliente(campos, cliente, codigo);
    } else if (modo == "A") {
        if (linhaDoCliente(codigo, cliente)) {
            const double acrescimo = CarregaNumero(
                "pdAcrescimo", "Acec11pd", "Where prCodigo = " + QuotedStr(codigo) + " and clCodigo = " + QuotedStr(cliente));
            // Cost plus the percent mark-up. Example: cost 50 and 20 gives 60; a mark-up of 0 sets
            // the value to the bare cost.
            campos.valor->setAsFloat(produto.custo * (1 + acrescimo / 100));
        }
    } else if (modo == "G") {
        // Group rows are marked pdID 'G' and hold the product's group code in prCodigo.
        if (ContadorDados("prCodigo", "acec11pd", produto.grupo.toUpper(),
                          " and pdID = 'G' and clCodigo = " + QuotedStr(cliente), false) > 0) {
            const LinhaTabela linha = linhaTabela("Where pdID = 'G' and prCodigo = " + QuotedStr(produto.grupo) +
                                                  " and clCodigo = " + QuotedStr(cliente));
            campos.desconto->setAsFloat(linha.desconto);
            // Unlike precoCliente, only a discount of exactly 0 takes the row's value; a negative
            // discount keeps the current price.
            if (linha.desconto == 0)
                campos.valor->setAsFloat(linha.valor);
        }
    } else if (modo == "R") {
        // The customer's line-of-business code passes through the shared sAuxiliarGeral before its
        // discount column is read.
        sAuxiliarGeral = CarregaDado("RAMO", "AUGC0301", "Where Codigo_Cliente = " + QuotedStr(cliente));
        campos.desconto->setAsFloat(
            CarregaNumero(colunaDescontoRamo, "RAMO", "Where  COD_RAMO = " + QuotedStr(sAuxiliarGeral)));
    }
}

void operacaoFiscal(TdmTec& tec, Field* operacao, const QString& codigo)
{
    const QString modo = parametroAparado("ATREGRAFISCAL");
    const QString cliente = tec.quOSCLCODIGO->asString();
    const QString operacaoOrdem = tec.quOSOFCODIGO->asString();
    if (modo == "P") {
        const QString regra = CarregaDado("OFREGRAFISCAL", "AFVC0901", "Where Cod_op = " + QuotedStr(operacaoOrdem));
        // The order's operation carries rule "N", so it is used as it stands and nothing is looked
        // up.
        if (regra == "N") {
            operacao->setAsString(operacaoOrdem);
            return;
        }
        // Lookup order: the product's outgoing row for this customer, then the row for the order's
        // state with no customer, then the order's own operation. sAuxiliarGeral holds each step's
        // result.
        const QString produtoSaida = "PRCODIGO = " + QuotedStr(codigo) + " and OUID = 'P' and ouMOVIMENTO = 'S'";
        sAuxiliarGeral = CarregaDado("OFCODIGO", "AFVC09OU",
                                     "Where " + produtoSaida + " and clCodigo = " + QuotedStr(cliente));
        if (sAuxiliarGeral.trimmed().isEmpty())
            sAuxiliarGeral = CarregaDado("OFCODIGO", "AFVC09OU",
                                         "Where OUUF = " + QuotedStr(tec.quOSESTADO->asString()) + " and " +
                                             produtoSaida + " and clCodigo IS NULL");
        if (sAuxiliarGeral.trimmed().isEmpty())
            sAuxiliarGeral = operacaoOrdem;
        operacao->setAsString(sAuxiliarGeral);
    } else if (modo == "R" || modo == "V") {
        // The message out-parameter is filled by the host and not used here.
        QString mensagem;
        operacao->setAsString(dmGlobal->RetornaOperacaoRegraFiscal(
            dmGlobal->sTextoRegraFiscal, cliente, operacaoOrdem, codigo, mensagem, true, tec.quOSAOLOCAL->asString(),
            tec.quOSORCTCODIGO->asInteger()));
    }
}

void equipamentoDaLinha(TdmTec& tec, Field* codigo, Field* descricao)
{
    const QString equipamento = codigo->asString();
    // An emptied code names no item: compared with the integer column the
    // empty text would only raise a conversion error.
    if (equipamento.trimmed().isEmpty()) {
        descricao->clear();
        return;
    }
    std::unique_ptr<host::data::Query> consulta = CriarIbQuery();
    // Only items of the order currently loaded are searched.
    consulta->setSql("select aoitequipdescricao  from AATC01AOIT            where aoitequipcodigo =    " +
                     QuotedStr(equipamento) + " and aocodigo = " + QuotedStr(tec.quOSAOCODIGO->asString()));
    consulta->open();
    const bool encontrado = !consulta->isEmpty();
    const QString texto = encontrado ? consulta->fieldByName("AOITEQUIPDESCRICAO")->asString() : QString();
    // Closed before the warning, so the query is not left open whichever way the warning returns.
    consulta->close();
    if (!encontrado)
        dmGlobal->MostraAviso("Código não encontrado.", true);
    descricao->setAsString(texto);
}

double numeroDigitado(const QString& texto)
{
    double valor = 0;
    // MostraErro reports the text exactly as it was typed.
    if (!host::data::parseFloatText(texto, valor))
        dmGlobal->MostraErro("Valor " + texto + " inválido.");
    return valor;
}

double fracionarQuantidade(const QString& texto, const QString& unidade, double quantidade)
{
    // Any value but "S" keeps the quantity as typed, with no unit check.
    if (parametroAparado("ATFRACIONAUNIDADE") != "S")
        return quantidade;
    try {
        return dmGlobal->VerificaUnidadeFracionamento(unidade, quantidade, true, true);
    } catch (...) {   // the host's refusal (its own message shown) is this field's refusal too
        dmGlobal->MostraErro("Valor " + texto + " inválido.");
    }
}

void retotalizarOrdem(int aoCodigo, const QString& tabela, const QString& outra, bool ordemInteira)
{
    // Whole-order totals only when both hold. Example: a saved line in mode "I" re-sums
    // everything, while a deleted line re-sums only `tabela`.
    if (ordemInteira && parametroAparado("ATFORMULATOTALOS") == "I")
        OrdemServicoAtualizaTotalizador(aoCodigo);
    else
        AtualizarOSCorrentePecas(aoCodigo, tabela, false);
    const QString modoEmpresa = parametroAparado("ATMODOEMPRESA");
    // In modes A and C the other kind of line is summed too, so both line totals of the order are
    // refreshed.
    if (modoEmpresa == "A" || modoEmpresa == "C")
        AtualizarOSCorrentePecas(aoCodigo, outra, false);
}

}  // namespace uDataTecLinhas
