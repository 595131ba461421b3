// Which handler each dataset event of TdmTec runs.

#include "data/uDataTec.h"
#include "data/uDataTecLinhas.h"
#include "data/uDataTecPedidoAss.h"
#include "host/ClienteCadastrado.h"
#include "host/FaixaDigitada.h"
#include "host/data/Field.h"
#include "host/data/NumeroSeguinte.h"
#include "host/data/Query.h"

#include <functional>
#include <optional>
#include <utility>

using host::data::Dataset;

namespace {

using Handler = void (TdmTec::*)(Dataset&);

// A new line numbered by its order's highest + 1 takes the next number when
// another desk's line, saved or still being written, holds it.
void numerarDeNovoNaOrdem(Dataset& linha, const char* coluna, const char* tabela)
{
    // The collision callback reads AOCODIGO only when it runs, so the number it returns is the
    // next one of the order the line belongs to at that moment. It captures the dataset by
    // reference, so each line query must live as long as its handlers.
    host::data::numerarDeNovoAoColidir(linha, coluna, [&linha, coluna, tabela] {
        return uDataTecLinhas::proximaDaOrdem(coluna, tabela, linha.fieldByName("AOCODIGO")->asInteger());
    });
}

// A new line of an assistance order likewise, its additional observation
// taken to the number it takes, as when its save numbers it again.
void numerarDeNovoNoPedido(Dataset& linha, int sinal, std::function<int(const QString&)> proxima)
{
    // Assigning onPostError takes over the dataset's post-error slot. Any later plain assignment
    // to onPostError on the same query would drop this renumbering; the callback moves into the
    // lambda so each query keeps its own sequence source.
    linha.onPostError = [&linha, sinal, proxima = std::move(proxima)](Dataset&) {
        // The order number is read once per failed post, before COD changes, so the new number and
        // the moved observation both use the same order.
        const QString pedido = linha.fieldByName("NUMERO_PEDIDO")->asString();
        // The third argument gives the new COD from the order's sequence. The fourth receives the
        // old and the new number so the observation text follows the line. sinal passes through
        // unchanged: 1 for sale items and -1 for quoted lines, as bound below.
        host::data::numerarDeNovo(
            linha, *linha.fieldByName("COD"), [&] { return proxima(pedido); },
            [&pedido, sinal](int antigo, int novo) { pedidoass::levarTextoDaLinhaNova(pedido, sinal, antigo, novo); });
    };
}

}  // namespace

// Wires every dataset event of TdmTec to its member handler. The grouped bind calls at the end run
// in a fixed order because the last one wraps handlers that the earlier ones set.
void TdmTec::bindHandlers()
{
    // Turns a member-function pointer into a callable bound to this data module, so a handler
    // keeps its module for as long as the dataset holds it. Each bind function defines its own
    // copy of this local helper.
    auto on = [this](Handler handler) { return [this, handler](Dataset& dataset) { (this->*handler)(dataset); }; };

    // Schema upgrades that must run before these queries first open.
    quContrato->beforeOpen = on(&TdmTec::quContratoBeforeOpen);
    // Set before any query is opened, because a beforeOpen assigned after the first open would
    // miss it.
    quOSContato->beforeOpen = on(&TdmTec::quOSContatoBeforeOpen);

    // Registers: audit, hook, commit after post.
    quDefeito->beforeDelete = on(&TdmTec::quDefeitoBeforeDelete);
    quDefeito->afterDelete = on(&TdmTec::quDefeitoAfterDelete);
    // NotificarBeforePost is the shared before-post of several registers; datasets with their own
    // before-post call it from there, as the expense handlers do.
    quDefeito->beforePost = on(&TdmTec::NotificarBeforePost);
    quDefeito->afterPost = on(&TdmTec::quDefeitoAfterPost);
    quDefeito->beforeClose = on(&TdmTec::NotificarBeforeClose);
    quTecnicos->beforeDelete = on(&TdmTec::quTecnicosBeforeDelete);
    quTecnicos->afterDelete = on(&TdmTec::quTecnicosAfterDelete);
    quTecnicos->afterPost = on(&TdmTec::quTecnicosAfterPost);
    quTecnicos->beforeClose = on(&TdmTec::NotificarBeforeClose);
    quTecnicos->beforeOpen = on(&TdmTec::quTecnicosBeforeOpen);
    quTecEquip->beforeDelete = on(&TdmTec::quTecEquipBeforeDelete);
    quTecEquip->afterDelete = on(&TdmTec::quTecEquipAfterDelete);
    quTecEquip->beforePost = on(&TdmTec::NotificarBeforePost);
    quEquipamento->beforeDelete = on(&TdmTec::quEquipamentoBeforeDelete);
    quEquipamento->afterDelete = on(&TdmTec::quEquipamentoAfterDelete);
    quEquipamento->beforePost = on(&TdmTec::NotificarBeforePost);
    quEquipamento->afterPost = on(&TdmTec::quEquipamentoAfterPost);
    quEquipamento->beforeClose = on(&TdmTec::NotificarBeforeClose);
    quEquipamento->afterScroll = on(&TdmTec::quEquipamentoAfterScroll);
    quEquipamento->afterOpen = on(&TdmTec::quEquipamentoAfterOpen);
    quHoraTecnica->beforeDelete = on(&TdmTec::quHoraTecnicaBeforeDelete);
    quHoraTecnica->afterDelete = on(&TdmTec::quHoraTecnicaAfterDelete);
    quHoraTecnica->afterPost = on(&TdmTec::quHoraTecnicaAfterPost);
    quOSSituacao->beforeDelete = on(&TdmTec::quOSSituacaoBeforeDelete);
    quOSSituacao->afterDelete = on(&TdmTec::quOSSituacaoAfterDelete);
    quOSSituacao->afterPost = on(&TdmTec::quOSSituacaoAfterPost);
    quContrato->beforeDelete = on(&TdmTec::quContratoBeforeDelete);
    quContrato->afterDelete = on(&TdmTec::quContratoAfterDelete);
    // A failed contract delete discards exclusaoContrato_, so nothing of that delete is left for
    // the next one to use.
    quContrato->onDeleteError = [this](Dataset&) { exclusaoContrato_.reset(); };
    quContEquip->beforeDelete = on(&TdmTec::quContEquipBeforeDelete);
    quContEquip->afterDelete = on(&TdmTec::quContEquipAfterDelete);
    quContServ->beforeDelete = on(&TdmTec::quContServBeforeDelete);
    quContServ->afterDelete = on(&TdmTec::quContServAfterDelete);

    // Service-order data: audit and the guard before deleting lines.
    quOS->afterDelete = on(&TdmTec::quOSAfterDelete);
    quOSItem->afterDelete = on(&TdmTec::quOSItemAfterDelete);
    quOSAcessorios->afterDelete = on(&TdmTec::quOSAcessoriosAfterDelete);
    quOSAcessorios->afterPost = on(&TdmTec::quOSAcessoriosAfterPost);
    quOSPecas->beforeDelete = on(&TdmTec::quOSPecasBeforeDelete);
    quOSAndamento->beforeDelete = on(&TdmTec::quOSAndamentoBeforeDelete);
    // Only the before-posts of the two expense lists are set here; their other events are bound in
    // bindRuleHandlers. Both take the next number again when the row is an insert.
    quOSDespViagem->beforePost = on(&TdmTec::quOSDespViagemBeforePost);
    quOSDespExtra->beforePost = on(&TdmTec::quOSDespExtraBeforePost);
    // One loop gives the same close notification to eight queries. quPesqOS gets its own
    // before-close below instead.
    for (host::data::Query* query : {quOS, quOSItem, quOSDespViagem, quOSPecas, quOSDespExtra, quOSAndamento,
                                     quOSProj, quOSContato})
        query->beforeClose = on(&TdmTec::NotificarBeforeClose);

    // Opening: masks, SQL dumps, open log.
    quPesqOS->beforeOpen = on(&TdmTec::quPesqOSBeforeOpen);
    quPesqOS->afterOpen = on(&TdmTec::quPesqOSAfterOpen);
    quPesqOS->beforeClose = on(&TdmTec::quPesqOSBeforeClose);
    quOSComprasCli->beforeOpen = on(&TdmTec::quOSComprasCliBeforeOpen);
    quOSComprasCli->afterOpen = on(&TdmTec::quOSComprasCliAfterOpen);
    quOSItemDef->beforeOpen = on(&TdmTec::quOSItemDefBeforeOpen);

    // The remaining event groups are bound by separate functions, each setting the slots of its
    // own datasets.
    bindRuleHandlers();
    bindAssistanceHandlers();
    bindFieldTextHandlers();
    bindItemHandlers();
    bindTotalHandlers();
    bindPecasHandlers();
    bindAndamentoHandlers();
    bindOSHeaderHandlers();
    bindCadastrosHandlers();
    bindSolicitacaoHandlers();
    bindDefeitoHandlers();
    // Runs after the line and total handlers above, so its checks attach to fields those functions
    // have already set up.
    bindFaixasDasLinhas();
    bindUnidadesDasLinhas();   // last: it wraps the lines' own handlers
}

// Quantity x price less the discount: a line typed with no quantity, a
// price below zero or a discount beyond 100 %, would total below zero and
// carry that into the document and its billing; so would an order's
// discount larger than the order. Attached last: the check runs before the
// field's own handling of the text.
void TdmTec::bindFaixasDasLinhas()
{
    // The three fields that make one line's total: quantity, unit price and percentage discount.
    struct Linha {
        host::data::Field* quantidade;
        host::data::Field* preco;
        host::data::Field* desconto;
    };
    // Four kinds of line share the same rules: parts, service lines, project products and order
    // items. The item fields are reached by name through campoItem.
    const Linha linhas[] = {
        {quOSPecasAPQUANTIDADE, quOSPecasAPVALUNITARIO, quOSPecasAPDESCONTO},
        {quOSAndamentoAAQUANTIDADE, quOSAndamentoAAVALOR, quOSAndamentoAADESCONTO},
        {quOSProjAQQUANTIDADE, quOSProjAQVALOR, quOSProjAQDESCONTO},
        {&campoItem("QUANTIDADE"), &campoItem("VALOR"), &campoItem("DESCONTO")},
    };
    // Every kind of line gets all three checks: quantity above zero, price not below zero and
    // discount as a percentage.
    for (const Linha& linha : linhas) {
        host::ExigeQuantidadePositiva(*linha.quantidade, "Quantidade");
        host::ExigePrecoNaoNegativo(*linha.preco, "Valor Unitário");
        host::ExigeDescontoPercentual(*linha.desconto, "Desconto");
    }
    // Quoted lines get quantity and price checks only; no discount check is attached to them here.
    host::ExigeQuantidadePositiva(campoCotado("QUANTIDADE"), "Quantidade");
    host::ExigePrecoNaoNegativo(campoCotado("VALOR"), "Valor");
    // The supplies add to the order's total: below zero they would take
    // off what the lines' minimum prices keep.
    host::ExigePrecoNaoNegativo(campoPedido("VEVALORSUPRIMENTOS"), "Valor");
    // The order's total holds its saved lines: a line still being typed is
    // not in it yet, and the order's save checks the discount then.
    for (host::data::Field* desconto : {quOSAODESCONTO, quOSAODESCONTOPECA, quOSAODESCONTOSERVICO})
        host::ExigeDescontoAteOValor(*desconto, "Desconto", [this, desconto]() -> std::optional<double> {
            // While any of the five line lists is being edited, the callback returns nullopt and
            // no upper bound is given, because the header total does not yet include that line.
            for (const host::data::Query* linhas : {quOSPecas, quOSAndamento, quOSDespViagem, quOSDespExtra, quOSProj})
                if (linhas->editing())
                    return std::nullopt;
            // The upper bound is the header total plus the discount field's current value. For
            // example, a total of 900 with a discount of 100 gives 1000.
            return quOSAOVALORTOTAL->asFloat() + desconto->asFloat();
        });
}

// Binds the events of the service-order header, its items and lines, their sub-lines and the
// registers.
void TdmTec::bindRuleHandlers()
{
    auto on = [this](Handler handler) { return [this, handler](Dataset& dataset) { (this->*handler)(dataset); }; };

    // The header's before-post re-totals the order. Line handlers such as the expense and project
    // after-posts post the header to reach that before-post.
    quOS->onNewRecord = on(&TdmTec::quOSNewRecord);
    quOS->beforeInsert = on(&TdmTec::quOSBeforeInsert);
    quOS->beforeEdit = on(&TdmTec::quOSBeforeEdit);
    quOS->beforePost = on(&TdmTec::quOSBeforePost);
    quOS->afterPost = on(&TdmTec::quOSAfterPost);
    quOS->onPostError = on(&TdmTec::quOSPostError);
    quOS->afterCancel = on(&TdmTec::quOSAfterCancel);
    quOS->beforeDelete = on(&TdmTec::quOSBeforeDelete);
    quOS->afterScroll = on(&TdmTec::quOSAfterScroll);
    quOS->onCalcFields = on(&TdmTec::quOSCalcFields);
    quPesqOS->afterScroll = on(&TdmTec::quPesqOSAfterScroll);

    quOSItem->onNewRecord = on(&TdmTec::quOSItemNewRecord);
    quOSItem->beforeInsert = on(&TdmTec::quOSItemBeforeInsert);
    quOSItem->beforeEdit = on(&TdmTec::quOSItemBeforeEdit);
    quOSItem->beforePost = on(&TdmTec::quOSItemBeforePost);
    quOSItem->afterPost = on(&TdmTec::quOSItemAfterPost);
    quOSItem->beforeDelete = on(&TdmTec::quOSItemBeforeDelete);
    quOSItem->beforeOpen = on(&TdmTec::quOSItemBeforeOpen);
    quOSItem->onCalcFields = on(&TdmTec::quOSItemCalcFields);

    quOSPecas->onNewRecord = on(&TdmTec::quOSPecasNewRecord);
    quOSPecas->beforeInsert = on(&TdmTec::quOSPecasBeforeInsert);
    quOSPecas->beforeEdit = on(&TdmTec::quOSPecasBeforeEdit);
    quOSPecas->beforePost = on(&TdmTec::quOSPecasBeforePost);
    quOSPecas->afterPost = on(&TdmTec::quOSPecasAfterPost);
    // Part lines are numbered within their order through APSEQUENCIA of AATC01AP when the number
    // collides.
    numerarDeNovoNaOrdem(*quOSPecas, "APSEQUENCIA", "AATC01AP");
    quOSPecas->afterDelete = on(&TdmTec::quOSPecasAfterDelete);
    quOSPecas->beforeOpen = on(&TdmTec::quOSPecasBeforeOpen);
    quOSPecas->onCalcFields = on(&TdmTec::quOSPecasCalcFields);

    quOSAndamento->onNewRecord = on(&TdmTec::quOSAndamentoNewRecord);
    quOSAndamento->beforeInsert = on(&TdmTec::quOSAndamentoBeforeInsert);
    quOSAndamento->beforeEdit = on(&TdmTec::quOSAndamentoBeforeEdit);
    quOSAndamento->beforePost = on(&TdmTec::quOSAndamentoBeforePost);
    quOSAndamento->afterPost = on(&TdmTec::quOSAndamentoAfterPost);
    quOSAndamento->afterDelete = on(&TdmTec::quOSAndamentoAfterDelete);
    quOSAndamento->onCalcFields = on(&TdmTec::quOSAndamentoCalcFields);

    quOSAndaIt->onNewRecord = on(&TdmTec::quOSAndaItNewRecord);
    quOSAndaIt->beforePost = on(&TdmTec::quOSAndaItBeforePost);
    quOSAndaIt->afterPost = on(&TdmTec::quOSAndaItAfterPost);
    quOSAndaIt->afterDelete = on(&TdmTec::quOSAndaItAfterDelete);
    quOSAndDef->onNewRecord = on(&TdmTec::quOSAndDefNewRecord);
    quOSAndDef->beforePost = on(&TdmTec::quOSAndDefBeforePost);
    quOSAndDef->afterPost = on(&TdmTec::quOSAndDefAfterPost);
    quOSAndDef->beforeDelete = on(&TdmTec::quOSAndDefBeforeDelete);
    quOSAndDef->afterDelete = on(&TdmTec::quOSAndDefAfterDelete);
    quOSAndDef->beforeClose = on(&TdmTec::quOSAndDefBeforeClose);
    quOSItemDef->onNewRecord = on(&TdmTec::quOSItemDefNewRecord);
    quOSItemDef->beforePost = on(&TdmTec::quOSItemDefBeforePost);
    quOSItemDef->afterPost = on(&TdmTec::quOSItemDefAfterPost);
    quOSItemDef->afterDelete = on(&TdmTec::quOSItemDefAfterDelete);

    // Expenses, project products and accessories follow the same rule as the parts, each with its
    // own column and table.
    numerarDeNovoNaOrdem(*quOSDespViagem, "AVCODIGO", "AATC01AV");
    numerarDeNovoNaOrdem(*quOSDespExtra, "AXCODIGO", "AATC01AX");
    numerarDeNovoNaOrdem(*quOSProj, "AQCODIGO", "AATC01AQ");
    numerarDeNovoNaOrdem(*quOSAcessorios, "ARSEQUENCIA", "AATC01AR");
    // Entries of a service line are numbered by both the order and the service line, each read
    // from the row when a collision occurs.
    host::data::numerarDeNovoAoColidir(*quOSAndaIt, "AAITSEQUENCIA", [this] {
        return uDataTecLinhas::proximaEntrada(quOSAndaItAOCODIGO->asInteger(), quOSAndaItAACODIGO->asInteger());
    });
    // These handlers set a new expense's defaults and number, then re-total the header after each
    // save or delete.
    quOSDespViagem->onNewRecord = on(&TdmTec::quOSDespViagemNewRecord);
    quOSDespViagem->afterPost = on(&TdmTec::quOSDespViagemAfterPost);
    quOSDespViagem->afterDelete = on(&TdmTec::quOSDespViagemAfterDelete);
    quOSDespExtra->onNewRecord = on(&TdmTec::quOSDespExtraNewRecord);
    quOSDespExtra->afterPost = on(&TdmTec::quOSDespExtraAfterPost);
    quOSDespExtra->afterDelete = on(&TdmTec::quOSDespExtraAfterDelete);
    quOSProj->onNewRecord = on(&TdmTec::quOSProjNewRecord);
    // The project before-post recomputes the line total every time and, on insert only, sets the
    // order and the next AQCODIGO.
    quOSProj->beforePost = on(&TdmTec::quOSProjBeforePost);
    quOSProj->afterPost = on(&TdmTec::quOSProjAfterPost);
    quOSCusto->onNewRecord = on(&TdmTec::quOSCustoNewRecord);
    quOSCusto->beforePost = on(&TdmTec::quOSCustoBeforePost);
    quOSCusto->afterPost = on(&TdmTec::quOSCustoAfterPost);
    quOSCusto->afterOpen = on(&TdmTec::quOSCustoAfterOpen);
    quOSCusto->afterDelete = on(&TdmTec::quOSCustoAfterDelete);
    quOSContato->onNewRecord = on(&TdmTec::quOSContatoNewRecord);
    quOSContato->beforePost = on(&TdmTec::quOSContatoBeforePost);
    quOSContato->afterPost = on(&TdmTec::quOSContatoAfterPost);
    // Contact field handlers are bound right after the contact dataset's own events.
    bindContatoHandlers();
    quOSAcessorios->onNewRecord = on(&TdmTec::quOSAcessoriosNewRecord);
    quOSAcessorios->beforeDelete = on(&TdmTec::quOSAcessoriosBeforeDelete);

    quOSSituacao->onNewRecord = on(&TdmTec::quOSSituacaoNewRecord);
    quOSSituacao->beforePost = on(&TdmTec::quOSSituacaoBeforePost);
    quDefeito->onNewRecord = on(&TdmTec::quDefeitoNewRecord);
    quTecnicos->onNewRecord = on(&TdmTec::quTecnicosNewRecord);
    quTecEquip->onNewRecord = on(&TdmTec::quTecEquipNewRecord);
    // Technician field handlers are bound after the technician datasets' new-record handlers.
    bindTecnicoHandlers();
    quEquipamento->onNewRecord = on(&TdmTec::quEquipamentoNewRecord);
    quEquipCli->onNewRecord = on(&TdmTec::quEquipCliNewRecord);
    quEquipCli->beforePost = on(&TdmTec::quEquipCliBeforePost);
    quEquipCli->afterPost = on(&TdmTec::quEquipCliAfterPost);
    quEquipCli->beforeDelete = on(&TdmTec::quEquipCliBeforeDelete);
    quEquipCli->afterDelete = on(&TdmTec::quEquipCliAfterDelete);
    quHoraTecnica->onNewRecord = on(&TdmTec::quHoraTecnicaNewRecord);
    quHoraTecnica->beforePost = on(&TdmTec::quHoraTecnicaBeforePost);
    quContrato->onNewRecord = on(&TdmTec::quContratoNewRecord);
    quContrato->beforePost = on(&TdmTec::quContratoBeforePost);
    quContrato->afterPost = on(&TdmTec::quContratoAfterPost);
    // A contract's and a customer equipment's client code must be a registered client before
    // either row is accepted.
    host::ExigeClienteCadastrado(*quContratoCLCODIGO, "Cliente");
    host::ExigeClienteCadastrado(*quEquipCliCLCODIGO, "Cliente");
    quContEquip->beforeInsert = on(&TdmTec::quContEquipBeforeInsert);
    quContEquip->onNewRecord = on(&TdmTec::quContEquipNewRecord);
    quContEquip->beforePost = on(&TdmTec::quContEquipBeforePost);
    quContServ->beforeInsert = on(&TdmTec::quContServBeforeInsert);
    quContServ->onNewRecord = on(&TdmTec::quContServNewRecord);

}

// Binds the assistance sale order, its items, quoted lines and observations, then rental
// equipment.
void TdmTec::bindAssistanceHandlers()
{
    auto on = [this](Handler handler) { return [this, handler](Dataset& dataset) { (this->*handler)(dataset); }; };

    quAssVenda->onNewRecord = on(&TdmTec::quAssVendaNewRecord);
    quAssVenda->beforePost = on(&TdmTec::quAssVendaBeforePost);
    quAssVenda->afterPost = on(&TdmTec::quAssVendaAfterPost);
    quAssVenda->onPostError = on(&TdmTec::quAssVendaPostError);
    quAssVenda->afterScroll = on(&TdmTec::quAssVendaAfterScroll);
    quAssVenda->beforeDelete = on(&TdmTec::quAssVendaBeforeDelete);
    quAssVenda->afterDelete = on(&TdmTec::quAssVendaAfterDelete);
    quAssVenda->onDeleteError = on(&TdmTec::quAssVendaDeleteError);
    quAssVendaItem->onNewRecord = on(&TdmTec::quAssVendaItemNewRecord);
    quAssVendaItem->beforeInsert = on(&TdmTec::quAssVendaItemBeforeInsert);
    quAssVendaItem->beforePost = on(&TdmTec::quAssVendaItemBeforePost);
    // Sale items take their next COD from the global item sequence of the sale order.
    numerarDeNovoNoPedido(*quAssVendaItem, 1,
                          [](const QString& pedido) { return dmGlobal->SequenciaVendasItem(pedido); });
    quAssVendaItem->afterPost = on(&TdmTec::quAssVendaItemAfterPost);
    quAssVendaItem->beforeDelete = on(&TdmTec::quAssVendaItemBeforeDelete);
    quAssVendaItem->afterDelete = on(&TdmTec::quAssVendaItemAfterDelete);
    quAssVendaItem->afterScroll = on(&TdmTec::quAssVendaItemAfterScroll);
    quAssVendaItem->beforeClose = on(&TdmTec::quAssVendaItemBeforeClose);
    quAssVendaItem->onCalcFields = on(&TdmTec::quAssVendaItemCalcFields);
    quAssVendaItem->beforeOpen = on(&TdmTec::quAssVendaItemBeforeOpen);
    quAssVendaCotado->onNewRecord = on(&TdmTec::quAssVendaCotadoNewRecord);
    quAssVendaCotado->beforePost = on(&TdmTec::quAssVendaCotadoBeforePost);
    // Quoted lines take their next COD from this module's quotation sequence, with the opposite
    // sign for the observation move.
    numerarDeNovoNoPedido(*quAssVendaCotado, -1,
                          [this](const QString& pedido) { return SequenciaVendasCotacao(pedido); });
    quAssVendaCotado->afterPost = on(&TdmTec::quAssVendaCotadoAfterPost);
    quAssVendaCotado->beforeDelete = on(&TdmTec::quAssVendaCotadoBeforeDelete);
    quAssVendaCotado->afterDelete = on(&TdmTec::quAssVendaCotadoAfterDelete);
    quAssVendaCotado->beforeInsert = on(&TdmTec::quAssVendaCotadoBeforeInsert);
    quAssVendaCotado->beforeClose = on(&TdmTec::quAssVendaCotadoBeforeClose);
    quAssVendaCotado->afterScroll = on(&TdmTec::quAssVendaCotadoAfterScroll);
    quAssVendaCotado->onCalcFields = on(&TdmTec::quAssVendaCotadoCalcFields);
    // Runs on every open of the quoted lines, so what esquecerQtdeTipo clears is never carried
    // over from an earlier open.
    quAssVendaCotado->beforeOpen = [](Dataset&) { pedidoass::esquecerQtdeTipo(); };
    quAssVendaObs->beforeOpen = on(&TdmTec::quAssVendaObsBeforeOpen);
    quAssVendaObs->beforePost = on(&TdmTec::quAssVendaObsBeforePost);
    // Field handlers of the assistance order are bound after all of its dataset events.
    bindPedidoAssFieldHandlers();
    // Rental equipment shares the register's delete handler.
    quEquipamentoLocacao->beforeDelete = on(&TdmTec::quEquipamentoBeforeDelete);
    // Bound after the shared delete handler, so rental equipment's own handlers are added on top
    // of it.
    bindEquipamentoLocacaoHandlers();
}
