// What hangs on the situation of an order: choosing a situation (its
// refusals, the situation-change dialog, stock withdrawal and release of
// reservations), the reason-for-change progress record, the header stored
// without its rules, and the defaults and uniqueness rule of the register.

#include "data/uDataTec.h"

#include "host/PilvCpr70.h"
#include "host/Udatamod.h"
#include "host/Udmglobal.h"
#include "host/Uglobal.h"
#include "host/Ulote.h"
#include "host/data/Abort.h"
#include "host/data/HandlerGuard.h"
#include "host/db/Database.h"
#include "host/db/RowHold.h"
#include "host/ui/Dialogs.h"
#include "host/data/Field.h"
#include "host/schema/SchemaDefinition.h"

#include <memory>
#include <stdexcept>

using host::data::Dataset;
using host::data::DatasetState;

namespace {

// A function-local static holds the installed dialog. It stays empty until
// InstalarDialogoTrocaSituacao runs, and RetornaSituacaoTroca throws std::logic_error if it is
// asked to open it while it is still empty.
DialogoTrocaSituacao& dialogoTroca()
{
    static DialogoTrocaSituacao dialogo;
    return dialogo;
}

// Runs the function when the scope ends, a failure included.
class AoSair {
public:
    explicit AoSair(std::function<void()> acao) : acao_(std::move(acao)) {}
    ~AoSair() { acao_(); }
    // Copying is deleted so that the action runs once, from a single owner.
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

private:
    std::function<void()> acao_;
};

}  // namespace

// Replaces any dialog installed before. It must run before any situation change that goes through
// technician control.
void InstalarDialogoTrocaSituacao(DialogoTrocaSituacao dialogo)
{
    dialogoTroca() = std::move(dialogo);
}

namespace {

// A code with no row gives a default-built SituacaoOS with every letter empty, so callers
// comparing tipo, estoque or reserva see no match.
SituacaoOS lerSituacao(int asCodigo)
{
    SituacaoOS situacao;
    // Kept prepared by the transaction: every order and item saved reads it.
    const std::shared_ptr<host::db::Statement> kept = dmGlobal->IBTransaction1->prepared(
        "select ASTIPO, ASINSERCAO, ASESTOQUE, ASRESERVA, ASCLIENTE from AATC01AS where ASCODIGO = :codigo");
    host::db::Statement& statement = *kept;
    statement.setParam("codigo", asCodigo);
    statement.execute();
    if (!statement.fetch())
        return situacao;
    situacao.tipo = statement.value(0).toString();
    situacao.insercao = statement.value(1).toString();
    situacao.estoque = statement.value(2).toString();
    situacao.reserva = statement.value(3).toString();
    situacao.cliente = statement.value(4).toString();
    statement.closeCursor();
    return situacao;
}

}  // namespace

SituacaoOS LerSituacaoOS(int asCodigo)
{
    // Zero or negative means no situation has been chosen. It returns the empty situation without
    // a query or a batch lookup.
    if (asCodigo <= 0)
        return {};
    // A batch run reads each situation once.
    return host::ExecucaoLote::lembrada("AATC01AS", "LerSituacaoOS " + QString::number(asCodigo), [&] {
               return QVariant::fromValue(lerSituacao(asCodigo));
           }).value<SituacaoOS>();
}

void TdmTec::quOSASCODIGOChange(host::data::Field& Sender)
{
    const int nova = Sender.asInteger();
    const SituacaoOS situacao = LerSituacaoOS(nova);
    // The refusals run before the change is confirmed or saved.
    if (quOS->state() == DatasetState::Edit && situacao.insercao == "S")
        dmGlobal->MostraAviso("Situação permitida apenas para novas Ordens de Serviço!", true);
    if (parametro("ATREMANUFATURA") == "S" && quOSAOREMANUFATURA->asString() == "A" &&
        QStringList({"R", "S", "C", "D"}).contains(situacao.tipo))
        dmGlobal->MostraAviso("Situação inválida para Ordem de Serviço de Assistência Técnica!", true);
    if (parametro("ATRESTRICAOOS") == "B" && situacao.tipo == "M")
        RecusarSituacaoMortaComLinhasACobrar();

    // For a header that had no situation, oldValue is null and toInt gives 0. That case skips the
    // dialog and the save.
    const int anterior = Sender.oldValue().toInt();
    if (anterior != nova && anterior > 0) {
        if (parametro("ATCONTROLEOS") == "S")
            ConfirmarTrocaSituacao(Sender, anterior, nova);
        // Saves the header after the dialog may have written a different code into the field.
        SalvarAlteracoes(*quOS);
    }

    // The situation in force now: the one chosen in the dialog, when it ran.
    const SituacaoOS escolhida = Sender.asInteger() == nova ? situacao : LerSituacaoOS(Sender.asInteger());
    // Records the code together with its situation, so the pair matches whatever the dialog left
    // in the field.
    situacaoEscolhida_ = {Sender.asInteger(), escolhida};
    if (escolhida.estoque == "S")
        BaixarEstoqueOrdemServico(quOSAOCODIGO->asInteger(), true, true);
    if (escolhida.reserva == "R")
        RetirarReservaOrdemServido(quOSAOCODIGO->asInteger());
}

// A dead situation may not end an order that still has charged lines to invoice.
void TdmTec::RecusarSituacaoMortaComLinhasACobrar()
{
    // A null order is spliced as the literal null. "AOCODIGO = null" matches no row in SQL, so
    // both counts are 0 and nothing is refused.
    const QString ordem = quOSAOCODIGO->isNull() ? QString("null") : quOSAOCODIGO->asString();
    // Lines whose VECODIGO is empty are those not yet invoiced.
    const QString aCobrar = " and coalesce(VECODIGO, '') = ''";
    if (CarregaNumeroInteiro("count(*)", "AATC01AA",
                             "where AOCODIGO = " + ordem + " and (AATIPO = '3' or coalesce(AATIPO, '') = '')" +
                                 aCobrar) > 0)
        dmGlobal->MostraAviso("Situação do tipo \"Morta\" não pode ser selecionada em ordens de serviço que possuam "
                              "Serviços a serem faturados e sem garantia!",
                              true);
    if (CarregaNumeroInteiro("count(*)", "AATC01AP",
                             "where AOCODIGO = " + ordem + " and (APTIPO = '3' or coalesce(APTIPO, '') = '')" +
                                 aCobrar) > 0)
        dmGlobal->MostraAviso("Situação do tipo \"Morta\" não pode ser selecionada em ordens de serviço que possuam "
                              "Peças a serem faturadas e sem garantia!",
                              true);
}

// Technician control: the change goes through the dialog, which may pick
// another situation; giving it up cancels the whole header edit.
void TdmTec::ConfirmarTrocaSituacao(host::data::Field& campo, int anterior, int proposta)
{
    // While this guard lives, the field's onChange is detached. Writing the dialog's choice back
    // therefore does not re-enter quOSASCODIGOChange.
    host::data::DetachHandler semRegra(campo.onChange);
    const int escolhida = RetornaSituacaoTroca(anterior, proposta, false);
    // A result of 0 also comes back without the dialog, for a header being inserted or when
    // ATCONTROLEOS is not "S". That result cancels the header edit as well.
    if (escolhida <= 0) {
        CancelarAlteracoes(*quOS);
        host::abortOperation();
    }
    campo.setAsInteger(escolhida);
}

// The current situation is ignored. When porItem is false, pedido.situacoes is left at its
// default. When it is true, it gets quPesqSitItem, which is opened first if it is closed.
int TdmTec::RetornaSituacaoTroca(int /*atual*/, int proposta, bool porItem)
{
    if (quOS->state() == DatasetState::Insert || parametro("ATCONTROLEOS") != "S")
        return 0;
    int tecnico = 0;
    // A user who is not registered is stopped here with technician 0.
    if (!VerificaTecnicoCadastrado(tecnico, IbUserName()))
        dmGlobal->MostraErro("Usuário não está cadastrado como técnico");
    if (!dialogoTroca())
        throw std::logic_error("the situation-change dialog is not installed");
    PedidoTrocaSituacao pedido;
    pedido.ordem = quOSAOCODIGO->asInteger();
    pedido.proposta = proposta;
    pedido.tecnico = tecnico;
    if (porItem) {
        if (!quPesqSitItem->active())
            quPesqSitItem->open();
        pedido.situacoes = quPesqSitItem;
    }
    return dialogoTroca()(pedido);
}

void TdmTec::OSSalvarMotivoAlteracao(const QString& textoPadrao, int asCodigo)
{
    int tecnico = 0;
    VerificaTecnicoCadastrado(tecnico, IbUserName());
    QString motivo = textoPadrao;
    // If the input is dismissed, the default text is set again, since the dialog may have changed
    // motivo before it was cancelled.
    if (!host::ui::Dialogs::inputQuery("Motivo alteração", "Informe o motivo de alteração:", motivo))
        motivo = textoPadrao;
    const QString cliente = quOSCLCODIGO->asString();
    // Sequences are per client: the highest one already stored in CADCOM for COD_CLI.
    int sequencia = int(MaximoDado("SEQUENCIA", "CADCOM", "COD_CLI", cliente));
    const QTime agora = QTime::currentTime();
    const QString observacao = "Valor Total: " + quOSAOVALORTOTAL->displayText() +
                               " Valor Serviços: " + quOSAOVALORSERVICO->displayText() +
                               " Valor Peças: " + quOSAOVALORPECAS->displayText();
    // The increment sits inside the callback, so each run writes the next number. With a stored
    // maximum of 7, a first run writes 8 and a second run would write 9.
    host::db::pastRowsInFlight([&](int) {
        // Both hour columns carry the current time on host::data::diaZero. The reason is cut to
        // 100 characters to fit RESUMIDA.
        InsertTable("CADCOM",
                    {"IDORIGEM", "SEQUENCIA", "CONTRATO", "COD_CLI", "ASCODIGO", "VENDEDOT", "PESSOA_CONTATO",
                     "HORA_SOLICITADA", "HORA_VISITA", "DATA_SOLICITADA", "RESUMIDA", "OBSERVACAO"},
                    {"A", ++sequencia, quOSAOCODIGO->value(), cliente, asCodigo, QString::number(tecnico), IbUserName(),
                     QDateTime(host::data::diaZero(), agora), QDateTime(host::data::diaZero(), agora),
                     QDate::currentDate().startOfDay(), motivo.left(100), observacao},
                    dmGlobal->quAuxiliar, true);
    });
}

void TdmTec::OSSalvaAtualiza()
{
    // The guard is built before the handlers are cleared, so they come back even if edit, post or
    // refresh throws. It reinstalls the TdmTec handlers, not whatever was attached before.
    AoSair reanexar([this] {
        quOS->beforePost = handler(&TdmTec::quOSBeforePost);
        quOS->beforeEdit = handler(&TdmTec::quOSBeforeEdit);
        quOS->afterPost = handler(&TdmTec::quOSAfterPost);
    });
    // With no handlers attached, the edit and post skip the header rules, and a new post is not
    // reacted to.
    quOS->beforePost = nullptr;
    quOS->beforeEdit = nullptr;
    quOS->afterPost = nullptr;
    quOS->edit();
    quOS->post();
    quOS->refresh();
}

// ---- situation register ----

void TdmTec::quOSSituacaoNewRecord(Dataset& DataSet)
{
    quOSSituacaoASTIPO->setAsString("N");
    quOSSituacaoASINTERNET->setAsString("N");
    quOSSituacaoASAPROVA->setAsString("S");
    quOSSituacaoASESTOQUE->setAsString("N");
    quOSSituacaoASCLIENTE->setAsString("N");
    quOSSituacaoASINSERCAO->setAsString("N");
    quOSSituacaoASRESERVA->setAsString("S");
    // The code is drawn when the row opens, not at post.
    quOSSituacaoASCODIGO->setAsInteger(ProximaChave(host::schema::kGeneratorSituation, "ASCODIGO", "AATC01AS"));
    ZelDevVerificarEvento(&DataSet, "ONNEWRECORD");
}

// One situation of each of the types initial, dead and remanufacture. A row
// being edited counts only the others, so changing a row's type into one that
// is already taken is refused as well.
void TdmTec::quOSSituacaoBeforePost(Dataset& DataSet)
{
    // A blank ASID becomes "A".
    if (quOSSituacaoASID->asString().trimmed().isEmpty())
        quOSSituacaoASID->setAsString("A");
    const QString tipo = quOSSituacaoASTIPO->asString();
    if (tipo == "I" || tipo == "M" || tipo == "R") {
        QString outras;
        if (DataSet.state() == DatasetState::Edit)
            outras = " and ASCODIGO <> " + ValueToSQL(quOSSituacaoASCODIGO->oldValue());
        if (ContadorDados("ASTIPO", "AATC01AS", tipo, outras) > 0)
            dmGlobal->MostraErro("Tipo já cadastrado");
    }
    ZelDevVerificarEvento(&DataSet, "BEFOREPOST");
}
