// The checkout window opened from its list through the dispatcher: the
// validation, the status steps by mode, reopening, the menu by mode, the
// back-order lines and the invoice of the contract pressed on its register.

#include "tests/module/CheckoutFixture.h"
#include "tests/module/PaletasDesenhadas.h"

#include "rental/uAssCheckoutRegras.h"

#include "host/ui/Components.h"
#include "host/ui/DataGrid.h"
#include "host/ui/DataTextControls.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

namespace moduletest {
namespace {

TEST_F(CheckoutTest, ValidarCheckoutComparesQuantitiesWithoutComplementsAndRefusesAllOnBackOrder)
{
    // Both out-parameters start with values the call must overwrite: true and "x". An order whose
    // quantities agree must therefore come back with an empty message and perguntar cleared.
    bool perguntar = true;
    QString mensagem = "x";
    pedido("00601", "1");
    linha("00601", 1, 2, 2);
    linha("00601", 2, 3, 0, "S");   // a requested complement does not count
    asscheckout::ValidarCheckout("00601", perguntar, mensagem);
    EXPECT_EQ(mensagem, "");
    EXPECT_FALSE(perguntar);

    // The same variables carry over from the first call, so perguntar enters false here. Expecting
    // true proves that ValidarCheckout sets it when the single line's quantities differ (2 against
    // 1).
    pedido("00602", "1");
    linha("00602", 1, 2, 1);
    asscheckout::ValidarCheckout("00602", perguntar, mensagem);
    EXPECT_EQ(mensagem, "A quantidade Solicitada é diferente da Selecionada.\rConfirma o Checkout?");
    EXPECT_TRUE(perguntar);

    pedido("00603", "1");
    linha("00603", 1, 0, 2);   // no requested line: the difference reads 0
    asscheckout::ValidarCheckout("00603", perguntar, mensagem);
    EXPECT_EQ(mensagem, "");

    // This line's quantities also differ (3 against 1), so both rules meet on one order. The sixth
    // argument, a pending order number, makes it a back-order line, and that refusal is the
    // message kept.
    pedido("00604", "1");
    linha("00604", 1, 3, 1, "N", "00999");
    asscheckout::ValidarCheckout("00604", perguntar, mensagem);
    EXPECT_EQ(mensagem, "Não existe(m) equipamento(s) com situação para efetuar o Checkout!");
    EXPECT_FALSE(perguntar) << "the back-order refusal overrides the quantity question";
}

TEST_F(CheckoutTest, ModeEConfirmationAsksOnDifferentQuantitiesAndRefusesAllOnBackOrder)
{
    // The mode is read from the parameter, so it must be written before the window opens for the
    // buttons below to follow mode E.
    parametro("ATMODOPEDIDOASSISTENCIA", "E");
    pedido("00605", "1");
    linha("00605", 1, 2, 1);
    pedido("00606", "1");
    linha("00606", 1, 1, 1, "N", "00999");
    TfmAssCheckout& form = abrirCheckout("00605");
    // Answers are queued before the click and taken in order. Confirming and then declining the
    // quantity question leaves the status empty, and the question's text is left in
    // sAuxiliarGeral.
    dialogs->answer("Sim", "Confirma Checkout dos Equipamentos?")
        .answer("Não", "A quantidade Solicitada é diferente da Selecionada.");
    QTest::mouseClick(form.btConfirmarCheckout, Qt::LeftButton);
    EXPECT_EQ(statusLido("00605"), "");
    EXPECT_EQ(sAuxiliarGeral, "A quantidade Solicitada é diferente da Selecionada.\rConfirma o Checkout?");
    // The same press with both questions answered "Sim" completes the checkout. The status moves
    // from empty to C.
    dialogs->answer("Sim", "Confirma Checkout dos Equipamentos?")
        .answer("Sim", "A quantidade Solicitada é diferente da Selecionada.")
        .acknowledge("Checkout Finalizado com Sucesso!");
    QTest::mouseClick(form.btConfirmarCheckout, Qt::LeftButton);
    EXPECT_EQ(statusLido("00605"), "C");

    // Order 00606 has only a back-order line, so no quantity question is queued. The refusal comes
    // right after the confirmation and the status stays empty.
    SelecionaCheckoutPedido("00606");
    dialogs->answer("Sim", "Confirma Checkout dos Equipamentos?")
        .acknowledge("Não existe(m) equipamento(s) com situação para efetuar o Checkout!");
    QTest::mouseClick(form.btConfirmarCheckout, Qt::LeftButton);
    EXPECT_EQ(statusLido("00606"), "");
    // Zero pending means each queued answer was consumed, so every expected dialog appeared and no
    // other was needed.
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_TRUE(dialogs->failures().isEmpty()) << dialogs->failures().join('\n').toStdString();
    form.close();
}

TEST_F(CheckoutTest, ModeCConfirmsWithTheCountAndReleasesForBilling)
{
    parametro("ATMODOPEDIDOASSISTENCIA", "C");
    pedido("00611", "1");
    linha("00611", 1, 1, 1);
    linha("00611", 2, 1, 1);
    // While the order is still open, only the confirm button is enabled. Reopening, release and
    // exit wait for later statuses.
    TfmAssCheckout& form = abrirCheckout("00611");
    EXPECT_EQ(form.laNomeCliente->text(), "Clínica Saúde & Vida S/A");
    EXPECT_TRUE(form.btConfirmarCheckout->isEnabled());
    EXPECT_FALSE(form.btReabrirCheckout->isEnabled());
    EXPECT_FALSE(form.bbLiberaFaturamento->isEnabled());
    EXPECT_FALSE(form.bbSaidaEquipamentos->isEnabled());

    // In mode C the closing message carries the count of confirmed lines, written with two digits:
    // two lines give "02".
    dialogs->answer("Sim", "Confirma Checkout dos Equipamentos?").acknowledge("Checkout Finalizado.");
    QTest::mouseClick(form.btConfirmarCheckout, Qt::LeftButton);
    EXPECT_TRUE(dialogs->failures().isEmpty()) << dialogs->failures().join('\n').toStdString();
    EXPECT_EQ(dialogs->texts().back(), "Checkout Finalizado. \n02 Equipamento(s) / Complemento(s) Confirmados");
    EXPECT_EQ(statusLido("00611"), "C");
    EXPECT_TRUE(form.bbLiberaFaturamento->isEnabled());
    EXPECT_TRUE(form.btReabrirCheckout->isEnabled());
    EXPECT_FALSE(form.btConfirmarCheckout->isEnabled());

    // Release in mode C moves the status from C to N. Unlike mode E, it creates no contract, so no
    // AATC05AC row names the order.
    dialogs->answer("Sim", "Confirme a liberação do Pedido \"00611\" ?");
    QTest::mouseClick(form.bbLiberaFaturamento, Qt::LeftButton);
    EXPECT_EQ(statusLido("00611"), "N");
    EXPECT_EQ(lido("select count(*) from AATC05AC where ACPEDIDO = '00611'").toInt(), 0);
    // In mode C with status N the checkout menu is not offered (see menuCheckout("C", "N") below).
    // The grid falls back to the global popup.
    EXPECT_EQ(host::ui::popupMenu(form.dbgdAssCheckoutEquip), dmGlobal->puGeral) << "mode C, status N";
    EXPECT_EQ(dialogs->pending(), 0);
    form.close();
}

TEST_F(CheckoutTest, ModeETakesAnOrderToDeliveredWithInvoiceAndProtocol)
{
    parametro("ATMODOPEDIDOASSISTENCIA", "E");
    pedido("00621", "1");
    linha("00621", 1, 1, 1);
    linha("00621", 2, 2, 2);
    TfmAssCheckout& form = abrirCheckout("00621");
    // In mode E the grid carries the checkout menu with the invoice and pickup-protocol items
    // shown.
    EXPECT_EQ(host::ui::popupMenu(form.dbgdAssCheckoutEquip), form.pmCheckout);
    EXPECT_TRUE(form.miEmissaoNotaFiscal->isVisible());
    EXPECT_TRUE(form.miProtocoloRetirada->isVisible());
    EXPECT_FALSE(form.dbgdAssCheckoutEquip->column(2)->visible()) << "QUANTIDADETIPO hidden in mode E";

    dialogs->answer("Sim", "Confirma Checkout dos Equipamentos?").acknowledge("Checkout Finalizado com Sucesso!");
    QTest::mouseClick(form.btConfirmarCheckout, Qt::LeftButton);
    EXPECT_EQ(statusLido("00621"), "C");

    // Release in mode E generates a contract. Its code is read back from the order's ACCODIGO and
    // must appear in the closing message.
    dialogs->answer("Sim", "Confirma a liberação do Faturamento do Pedido?").acknowledge("gerado com sucesso!");
    QTest::mouseClick(form.bbLiberaFaturamento, Qt::LeftButton);
    EXPECT_EQ(statusLido("00621"), "L");
    const int contrato = lido("select ACCODIGO from AVEC8501 where NUMERO_PEDIDO = '00621'").toInt();
    ASSERT_GT(contrato, 0);
    EXPECT_EQ(dialogs->texts().back(), "Contrato código \"" + QString::number(contrato) + "\" gerado com sucesso!");
    EXPECT_TRUE(form.bbSaidaEquipamentos->isEnabled());

    // pressionado is counted through registroNotaFiscal. The second argument is false here and
    // true in the refused-invoice case below, where the invoice ends in "Nota recusada".
    int pressionado = 0;
    registroNotaFiscal(pressionado, false);
    dialogs->answer("Sim", "Confirme a Saída do(s) Equipamento(s) do Pedido \"00621\" ?");
    QTest::mouseClick(form.bbSaidaEquipamentos, Qt::LeftButton);
    EXPECT_TRUE(dialogs->failures().isEmpty()) << dialogs->failures().join('\n').toStdString();
    EXPECT_EQ(pressionado, 1);
    EXPECT_EQ(fmAssContCadLocEquip.get(), nullptr) << "the register is freed after the invoice";
    EXPECT_EQ(statusLido("00621"), "S");
    TfmVisualizadorRelatorio* protocolo = visualizador();
    ASSERT_NE(protocolo, nullptr);
    // The printed protocol is a delivery one: it lists the equipment and has no pickup section.
    const QString texto = protocolo->pages().textDump();
    EXPECT_TRUE(texto.contains("Protocolo de Entrega")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Equipamentos")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Dados da Retirada"));
    protocolo->close();
    form.close();
}

TEST_F(CheckoutTest, ARefusedInvoiceStopsTheEquipmentExit)
{
    parametro("ATMODOPEDIDOASSISTENCIA", "E");
    // The order starts already released (status L) and tied to contract 7101, so only the exit
    // button is exercised.
    contratoProtocolo(7101, 1);
    pedido("00622", "1", "L");
    exec("update AVEC8501 set ACCODIGO = 7101 where NUMERO_PEDIDO = '00622'");
    linha("00622", 1, 1, 1);
    TfmAssCheckout& form = abrirCheckout("00622");
    int pressionado = 0;
    registroNotaFiscal(pressionado, true);
    // Dialogs are matched by a part of their text, as the shortened question here and the tail
    // "gerado com sucesso!" above show.
    dialogs->answer("Sim", "Confirme a Saída do(s)").acknowledge("Nota recusada");
    QTest::mouseClick(form.bbSaidaEquipamentos, Qt::LeftButton);
    EXPECT_EQ(pressionado, 1);
    // A refused invoice leaves the status at L. No protocol is printed and the register is still
    // freed.
    EXPECT_EQ(statusLido("00622"), "L");
    EXPECT_EQ(visualizador(), nullptr) << "no protocol for equipment that did not leave";
    EXPECT_EQ(fmAssContCadLocEquip.get(), nullptr);
    EXPECT_EQ(dialogs->pending(), 0);
    form.close();
}

// The order's piece went out on another contract at another desk after the
// release: the exit is refused before the invoice is issued.
TEST_F(CheckoutTest, APieceOutElsewhereStopsTheExitBeforeTheInvoice)
{
    parametro("ATMODOPEDIDOASSISTENCIA", "E");
    contratoProtocolo(7101, 1);
    contratoProtocolo(7102, 1);
    pedido("00625", "1", "L");
    exec("update AVEC8501 set ACCODIGO = 7102 where NUMERO_PEDIDO = '00625'");
    linha("00625", 1, 1, 1);
    // Serial X-1 is first held by this order through OPCODIGO.
    exec("insert into AUGC50NS (NSCODIGO, NSNUMERO, PRCODIGO, NSSTATUS, OPCODIGO) values (901, 'X-1', 'P0001', 'L',"
         " '00625')");
    TfmAssCheckout& form = abrirCheckout("00625");
    // The conflicting row, the same serial on contract 7101, is stored after the window opened.
    // The exit can only see it if it checks when the button is pressed.
    exec("insert into AUGC50NS (NSCODIGO, NSNUMERO, PRCODIGO, NSSTATUS, ACCODIGO, ACITCODIGO) values (902, 'X-1',"
         " 'P0001', 'L', 7101, 710101)");
    tr().commitRetaining();
    int pressionado = 0;
    registroNotaFiscal(pressionado, false);
    dialogs->answer("Sim", "Confirme a Saída do(s)").acknowledge("O Nº de Série \"X-1\" já está");
    QTest::mouseClick(form.bbSaidaEquipamentos, Qt::LeftButton);
    // Zero presses shows the serial check runs before the invoice step, so no invoice is issued
    // for a piece that cannot leave.
    EXPECT_EQ(pressionado, 0) << "no invoice for a piece that cannot leave";
    EXPECT_EQ(statusLido("00625"), "L");
    EXPECT_EQ(dialogs->pending(), 0) << dialogs->texts().join('|').toStdString();
    form.close();
}

// The whole exit with the register's own print button: the contract's
// shipment invoice issued through the invoice window, then the protocol
// that names it.
TEST_F(CheckoutTest, ModeEExitIssuesTheContractsInvoiceOnItsRegisterThenPrintsTheProtocol)
{
    parametro("ATMODOPEDIDOASSISTENCIA", "E");
    // An operation of type '6' is stored so the invoice window's search can pick R6 below.
    exec("insert into AFVC0901 (COD_OP, DESC_OP_NF, TIPO_OP) values ('R6', 'Remessa', '6')");
    pedido("00623", "1");
    linha("00623", 1, 1, 1);
    linha("00623", 2, 2, 2, "S", {}, "P0003");
    TfmAssCheckout& form = abrirCheckout("00623");
    dialogs->answer("Sim", "Confirma Checkout dos Equipamentos?").acknowledge("Checkout Finalizado com Sucesso!");
    QTest::mouseClick(form.btConfirmarCheckout, Qt::LeftButton);
    dialogs->answer("Sim", "Confirma a liberação do Faturamento do Pedido?").acknowledge("gerado com sucesso!");
    QTest::mouseClick(form.bbLiberaFaturamento, Qt::LeftButton);
    const int contrato = lido("select ACCODIGO from AVEC8501 where NUMERO_PEDIDO = '00623'").toInt();
    ASSERT_GT(contrato, 0);
    // The order count is taken before the exit, so any order made during invoicing must be gone
    // afterwards.
    const int pedidos = lido("select count(*) from AVEC8501").toInt();

    dialogs->answer("Sim", "Confirme a Saída do(s) Equipamento(s) do Pedido \"00623\" ?");
    // Choosing "Nota Fiscal" leads the exit into the register's invoice window rather than the
    // lease contract print.
    dialogs->answer("Nota Fiscal", "Deseja Imprimir Contrato de Locação ou Nota Fiscal?");
    dialogs->answer("Sim", "Deseja salvar as alterações ?");   // the register saves its header first
    pesquisa("COD_OP", "R6");
    dialogs->acknowledge("gerado com Sucesso!");
    QTest::mouseClick(form.bbSaidaEquipamentos, Qt::LeftButton);
    EXPECT_TRUE(dialogs->failures().isEmpty()) << dialogs->failures().join('\n').toStdString();
    EXPECT_EQ(dialogs->pending(), 0);

    // The contract's ACNFREMESSA holds the shipment invoice's document. The invoice has two items,
    // one for each order line, the complement included.
    const QString nota =
        lido(QString("select coalesce(ACNFREMESSA, '') from AATC05AC where ACCODIGO = %1").arg(contrato)).toString();
    ASSERT_FALSE(nota.isEmpty());
    EXPECT_EQ(lido("select count(*) from ACEM14IT where DOCUMENTO = '" + nota + "'").toInt(), 2);
    EXPECT_EQ(lido("select ACCODIGO from ACEM1401 where DOCUMENTO = '" + nota + "'").toInt(), contrato);
    EXPECT_EQ(lido("select count(*) from AVEC8501").toInt(), pedidos) << "no temporary order left";
    EXPECT_EQ(statusLido("00623"), "S");
    EXPECT_EQ(fmAssContCadLocEquip.get(), nullptr);
    TfmVisualizadorRelatorio* protocolo = visualizador();
    ASSERT_NE(protocolo, nullptr);
    const QString texto = protocolo->pages().textDump();
    EXPECT_TRUE(texto.contains("Protocolo de Entrega")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Nota Remessa | " + nota)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Complementos"));
    protocolo->close();
    form.close();
}

TEST_F(CheckoutTest, ReopeningFromCOrNAsksThePasswordAndRefusesAWrongOne)
{
    parametro("ATMODOPEDIDOASSISTENCIA", "C");
    pedido("00631", "1", "C");
    linha("00631", 1, 1, 1);
    pedido("00632", "1", "N");
    linha("00632", 1, 1, 1);
    TfmAssCheckout& form = abrirCheckout("00631");
    ASSERT_TRUE(form.btReabrirCheckout->isEnabled());
    // A wrong password is refused with a notice and the status stays C. Cancelling the prompt,
    // next, also changes nothing.
    senha("errada");
    dialogs->acknowledge("A senha informada é inválida!");
    QTest::mouseClick(form.btReabrirCheckout, Qt::LeftButton);
    EXPECT_EQ(statusLido("00631"), "C");
    dialogs->cancel("Informe a senha para Reabrir Checkout:");
    QTest::mouseClick(form.btReabrirCheckout, Qt::LeftButton);
    EXPECT_EQ(statusLido("00631"), "C");
    // The reopen succeeds with the password wrapped in spaces, and the status returns to empty
    // with editing allowed again.
    senha(" segredo ");
    QTest::mouseClick(form.btReabrirCheckout, Qt::LeftButton);
    EXPECT_EQ(statusLido("00631"), "");
    EXPECT_TRUE(form.btConfirmarCheckout->isEnabled());
    EXPECT_FALSE(form.dbgdAssCheckoutEquip->readOnlyGrid());

    // Status N can be reopened too. Before that its grid is either read-only or not on the
    // selected-equipment page.
    SelecionaCheckoutPedido("00632");
    EXPECT_TRUE(form.dbgdAssCheckoutEquip->readOnlyGrid() || form.pcCheckout->activePage() != form.tsEquipSelecionados);
    senha("segredo");
    QTest::mouseClick(form.btReabrirCheckout, Qt::LeftButton);
    EXPECT_EQ(statusLido("00632"), "");
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_TRUE(dialogs->failures().isEmpty()) << dialogs->failures().join('\n').toStdString();
    form.close();
}

TEST_F(CheckoutTest, MenuFollowsTheModeAndReleasedOrdersInModeCHaveNoInvoice)
{
    using asscheckout::menuCheckout;
    // menuCheckout takes the mode and the status and returns flags. notaFiscal is optional and is
    // set true for E/S and false for C/L. An empty mode or C/N gives no menu.
    EXPECT_TRUE(menuCheckout("E", "").menuCheckout);
    EXPECT_EQ(menuCheckout("E", "S").notaFiscal, std::optional<bool>(true));
    EXPECT_EQ(menuCheckout("C", "L").notaFiscal, std::optional<bool>(false));
    EXPECT_TRUE(menuCheckout("C", "L").dica);
    EXPECT_FALSE(menuCheckout("C", "N").menuCheckout);
    EXPECT_FALSE(menuCheckout("", "L").menuCheckout);

    parametro("ATMODOPEDIDOASSISTENCIA", "C");
    pedido("00651", "1", "L");
    linha("00651", 1, 1, 1);
    TfmAssCheckout& form = abrirCheckout("00651");
    EXPECT_EQ(host::ui::popupMenu(form.dbgdAssCheckoutEquip), form.pmCheckout);
    // In mode C a released order keeps the menu with the invoice item hidden, and the grid's
    // tooltip hints at the right click.
    EXPECT_FALSE(form.miEmissaoNotaFiscal->isVisible());
    EXPECT_EQ(form.dbgdAssCheckoutEquip->toolTip(), "Clique inverso para opções do Checkout");
    // The configuration label shows in mode C. In mode E (below) it is hidden and the text box is
    // shown instead.
    EXPECT_TRUE(!form.laConfiguracaoEquip->isHidden());
    form.close();
}

TEST_F(CheckoutTest, BackOrderLinesAreYellowAndAFailedContractItemUndoesOnlyItself)
{
    parametro("ATMODOPEDIDOASSISTENCIA", "E");
    contratoProtocolo(7201, 1, false);
    pedido("00641", "1", "L");
    exec("update AVEC8501 set ACCODIGO = 7201 where NUMERO_PEDIDO = '00641'");
    linha("00641", 1, 1, 1, "N", "00999");
    // The exception is committed before the trigger that raises it is created, because the
    // trigger's body names it.
    exec("create exception EX_CHECKOUT_TESTE 'item recusado'");
    tr().commitRetaining();
    // The trigger makes every insert into AATC05ACIT fail, so adding the pending item to the
    // contract is bound to fail.
    exec("create trigger TR_CHECKOUT_TESTE for AATC05ACIT before insert as begin exception EX_CHECKOUT_TESTE; end");
    tr().commitRetaining();

    TfmAssCheckout& form = abrirCheckout("00641");
    aba(form.pcCheckout, form.tsEquipSelecionados);
    host::ui::DataGrid& grade = *form.dbgdAssCheckoutEquip;
    ASSERT_EQ(grade.model()->rowCount(), 1);
    host::ui::CellStyle estilo;
    // A back-order line is drawn with black text on light yellow (255, 255, 170). The tooltip
    // names its pending order.
    grade.onDrawColumnCell(estilo, 0, *grade.column(0), false);
    EXPECT_EQ(estilo.background, QColor(255, 255, 170));
    EXPECT_EQ(estilo.foreground, QColor(Qt::black));
    EXPECT_EQ(grade.toolTip(), "Pedido de Pendência: 00999");
    EXPECT_TRUE(grade.readOnlyGrid()) << "status L: read-only rows";

    // Work of the caller pending under a commit hold must survive the failure.
    host::db::Transaction& transacao = *dmGlobal->IBTransaction1;
    // A commit hold is placed on the shared transaction, and an update is made under it before the
    // failing operation.
    auto hold = std::make_unique<host::db::CommitHold>(transacao);
    host::db::executeSql(transacao, "update AVEC8501 set VEOBSENTREGA = 'pela doca 2' where NUMERO_PEDIDO = '00641'");
    // The search opened by the pending-item change locates product P0005 and confirms it with
    // Return.
    dialogs->modal("", [](host::ui::Form& janela) {
        auto& p = static_cast<TfmPesquisa&>(janela);
        ASSERT_TRUE(p.dataSource()->dataset()->locate("CODIGO", "P0005"));
        QTest::keyClick(p.grid(), Qt::Key_Return);
    });
    // Answering "Sim" asks for the item in the generated contract, which the trigger refuses.
    dialogs->answer("Sim", "Deseja incluir o item no Contrato Gerado?");
    form.miAlterarItemPendencia->trigger();
    EXPECT_TRUE(dialogs->failures().isEmpty()) << dialogs->failures().join('\n').toStdString();
    EXPECT_EQ(dialogs->pending(), 0);
    // The line's edit to P0005 is still in the quoted dataset after the refusal.
    EXPECT_EQ(dmTec->campoCotado("CODIGO").asString(), "P0005");
    // Only after the hold is released does the commit write the earlier update, which must read
    // back intact.
    hold->release();
    hold.reset();
    transacao.commitRetaining();
    EXPECT_EQ(lido("select VEOBSENTREGA from AVEC8501 where NUMERO_PEDIDO = '00641'").toString(), "pela doca 2");
    // The contract still has its single item, and the failure is written to the log under its tag.
    EXPECT_EQ(lido("select count(*) from AATC05ACIT where ACCODIGO = 7201").toInt(), 1) << "the item was refused";
    EXPECT_EQ(lido("select coalesce(VECODIGOPENDENCIA, '') from AVEC85LX where NUMERO_PEDIDO = '00641'").toString(), "");
    EXPECT_FALSE(logDe("[AlterarItemPendencia]").isEmpty());
    // The edit left pending in the quoted dataset is cancelled before the window closes.
    dmTec->quAssVendaCotado->cancel();
    form.close();
}

// A second release of an order reopened after its contract marks it again.
TEST_F(CheckoutTest, ReleasingAnOrderWithAContractMakesNoSecondOne)
{
    parametro("ATMODOPEDIDOASSISTENCIA", "E");
    contratoProtocolo(7301, 1);
    pedido("00661", "1", "C");
    exec("update AVEC8501 set ACCODIGO = 7301 where NUMERO_PEDIDO = '00661'");
    linha("00661", 1, 1, 1);
    TfmAssCheckout& form = abrirCheckout("00661");
    // The contract count is taken first. A release of an order already tied to contract 7301 must
    // add no row, and must name 7301 in its message.
    const int antes = lido("select count(*) from AATC05AC").toInt();
    dialogs->answer("Sim", "Confirma a liberação do Faturamento do Pedido?").acknowledge("7301");
    QTest::mouseClick(form.bbLiberaFaturamento, Qt::LeftButton);
    EXPECT_EQ(lido("select count(*) from AATC05AC").toInt(), antes);
    EXPECT_EQ(statusLido("00661"), "L");
    EXPECT_EQ(lido("select ACCODIGO from AVEC8501 where NUMERO_PEDIDO = '00661'").toInt(), 7301);
    EXPECT_TRUE(dialogs->failures().isEmpty()) << dialogs->failures().join('\n').toStdString();
    form.close();
}

TEST_F(CheckoutTest, ModeEShowsTheLineTextAndTheEditButtonsOpenTheirPickers)
{
    parametro("ATMODOPEDIDOASSISTENCIA", "E");
    pedido("00671", "1");
    linha("00671", 1, 1, 1);
    // An AUGC70OB row with OBID 'V' keyed by the order number gives the line text shown in the
    // configuration box.
    exec("insert into AUGC70OB (OBCODIGO, OBID, OBSEQUENCIA, OBTEXTO) values ('00671', 'V', 1, 'Com rodízios')");
    tr().commitRetaining();
    TfmAssCheckout& form = abrirCheckout("00671");
    EXPECT_TRUE(form.meConfiguracao->isVisibleTo(&form));
    EXPECT_EQ(form.meConfiguracao->toPlainText(), "Com rodízios");
    EXPECT_TRUE(form.laConfiguracaoItens->isHidden());
    EXPECT_TRUE(form.laConfiguracaoEquip->isHidden());

    aba(form.pcCheckout, form.tsEquipSelecionados);
    host::ui::DataGrid& grade = *form.dbgdAssCheckoutEquip;
    EXPECT_FALSE(grade.readOnlyGrid()) << "editable while nothing was confirmed";
    ASSERT_EQ(grade.model()->rowCount(), 1);
    bool texto = false;
    // Handlers are set up before each edit-button click. The DESCRICAO column opens fmObservacao,
    // and the CODIGO column opens the product search.
    dialogs->modal("fmObservacao", [&texto](host::ui::Form&) { texto = true; });
    grade.setSelectedIndex(grade.columnByField("DESCRICAO")->index());
    grade.editButtonClick();
    EXPECT_TRUE(texto) << "the line's configuration text";
    bool produto = false;
    dialogs->modal("", [&produto](host::ui::Form&) { produto = true; });
    grade.setSelectedIndex(grade.columnByField("CODIGO")->index());
    grade.editButtonClick();
    EXPECT_TRUE(produto) << "the product insertion search";
    EXPECT_TRUE(dialogs->failures().isEmpty()) << dialogs->failures().join('\n').toStdString();
    form.close();
}

TEST_F(CheckoutTest, SelecionaConsultaCheckoutShowsTheOrdersReadyToBillModally)
{
    // One order ready to bill (N) and one confirmed (C). The modal list opens filtered to the
    // first status only.
    pedido("00681", "1", "N");
    pedido("00682", "1", "C");
    QStringList numeros;
    QString status;
    // The handler runs while the list is shown modally, reading its status filter and every row of
    // its query.
    dialogs->modal("fmAssCheckoutConsulta", [&](host::ui::Form& janela) {
        auto& lista = static_cast<TfmAssCheckoutConsulta&>(janela);
        status = lista.cbStatus->currentText();
        host::data::Query& q = *lista.quConsulta;
        for (q.first(); !q.eof(); q.next())
            numeros << q.fieldByName("NUMERO_PEDIDO")->asString();
    });
    SelecionaConsultaCheckout();
    EXPECT_EQ(status, "Pronto para Faturar");
    EXPECT_TRUE(numeros.contains("00681"));
    EXPECT_FALSE(numeros.contains("00682"));
    EXPECT_EQ(dialogs->pending(), 0);
}

// Opening an order's checkout from the list reads its lines once and the
// composition of the current line once; the window shows the lines and the
// composition of the first, and an order without lines shows none.
// An open and a confirmed order's checkouts opened and closed by turns: the
// grid editable then read-only each time asks the style for no palettes but
// those of the first turn.
TEST_F(CheckoutTest, GridEditableByTurnsLeavesNoPicturesBehind)
{
    // The style records each palette asked of it. The count after the first round is the bound for
    // the next two.
    EstiloQueNotaPaletas notadas;
    pedido("00611", "1");
    pedido("00612", "1", "C");
    qsizetype primeiraVez = 0;
    for (int vez = 0; vez < 3; ++vez) {
        for (const char* numero : {"00611", "00612"}) {
            TfmAssCheckout& form = abrirCheckout(numero);
            // Order 00611 is open and 00612 is confirmed (C), so the grid switches between
            // editable and read-only on each opening.
            EXPECT_EQ(form.dbgdAssCheckoutEquip->readOnlyGrid(), numero == QString("00612"));
            form.pcCheckout->setActivePage(form.tsEquipSelecionados);
            // grab paints the window, so the grid's palettes are actually asked for.
            form.grab();
            form.close();
            // Closed windows are deleted only when deferred deletes are processed. Without this
            // call they would outlive the turn.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (vez == 0)
            primeiraVez = notadas.estilo->paletas.size();
    }
    EXPECT_EQ(notadas.estilo->paletas.size(), primeiraVez);
}

TEST_F(CheckoutTest, OpeningTheCheckoutReadsItsLinesAndTheCompositionOnce)
{
    pedido("00695", "1");
    linha("00695", 1, 2, 2);
    linha("00695", 2, 1, 1, "S", {}, "P0003");
    pedido("00696", "1");
    // Two composition rows of P0001 give the first line's composition shown below in the order
    // they were stored.
    exec("insert into AGPC03CM (CMSEQUENCIA, CMCODIGO, CMQUANTIDADE, PRCODIGO) values (1, 'P0005', 1, 'P0001')");
    exec("insert into AGPC03CM (CMSEQUENCIA, CMCODIGO, CMQUANTIDADE, PRCODIGO) values (2, 'P0004', 2, 'P0001')");
    tr().commitRetaining();
    TfmAssCheckoutConsulta& lista = abrirLista();
    lista.cbStatus->setCurrentText("Todos");
    lista.bbPesquisar->click();
    auto abrir = [&lista](const QString& numero) {
        EXPECT_TRUE(lista.quConsulta->locate("NUMERO_PEDIDO", numero)) << numero.toStdString();
        // The counter counts only the statements run during the double-click that opens the order.
        testsupport::StatementCounter contador;
        lista.dbgdConsultaDblClick();
        return contador.count();
    };
    auto texto = [](host::ui::DataGrid* grade, int linha, const char* campo) {
        return grade->model()->index(linha, grade->columnByField(campo)->index()).data().toString().trimmed();
    };
    // That the order is still stored, the order, its lines, the first
    // line's composition, the customer's name and the customer's three
    // contact lists.
    EXPECT_EQ(abrir("00695"), 8);
    TfmAssCheckout& form = *fmAssCheckout;
    ASSERT_EQ(form.dbgdAssCheckoutItens->model()->rowCount(), 2);
    EXPECT_EQ(texto(form.dbgdAssCheckoutItens, 0, "CODIGO"), "P0001");
    EXPECT_EQ(texto(form.dbgdAssCheckoutItens, 1, "CODIGO"), "P0003");
    ASSERT_EQ(form.dbgdComposicaoItens->model()->rowCount(), 2);
    EXPECT_EQ(texto(form.dbgdComposicaoItens, 0, "CMCODIGO"), "P0005");
    EXPECT_EQ(texto(form.dbgdComposicaoItens, 1, "CMCODIGO"), "P0004");

    // An order without lines leaves both grids empty, with nothing carried over from 00695.
    abrir("00696");
    EXPECT_EQ(form.dbgdAssCheckoutItens->model()->rowCount(), 0);
    EXPECT_EQ(form.dbgdComposicaoItens->model()->rowCount(), 0) << "no line, no composition";
    EXPECT_TRUE(dialogs->failures().isEmpty()) << dialogs->failures().join('\n').toStdString();
    form.close();
}

// Both windows as a person sees them, written next to the test program (run
// under Xvfb by the screenshot test, offscreen otherwise).
TEST_F(CheckoutTest, PictureOfTheCheckoutWindowsWithAnOrder)
{
    pedido("00691", "1");
    exec("update AVEC8501 set VEDATAPRODUCAO = '2026-12-05', VEDATANEGOCIACAO = '2026-11-20'"
         " where NUMERO_PEDIDO = '00691'");
    linha("00691", 1, 2, 2);
    linha("00691", 2, 1, 1, "S", {}, "P0003");
    linha("00691", 3, 1, 1, "N", "00999", "P0004");
    pedido("00692", "1", "L");
    TfmAssCheckoutConsulta& lista = abrirLista();
    lista.bbPesquisar->click();
    // Fixed sizes keep the pictures the same from run to run.
    lista.resize(1000, 560);
    guardaFoto(lista, "fmAssCheckoutConsulta.png");
    ASSERT_TRUE(lista.quConsulta->locate("NUMERO_PEDIDO", "00691"));
    lista.dbgdConsultaDblClick();
    TfmAssCheckout* form = fmAssCheckout;
    ASSERT_NE(form, nullptr);
    form->resize(1100, 680);
    guardaFoto(*form, "fmAssCheckout_00691.png");
    aba(form->pcCheckout, form->tsEquipSelecionados);
    guardaFoto(*form, "fmAssCheckout_00691_selecionados.png");
    // The selected-equipment page shows all three lines, the back-order one included. An empty
    // status reads "(Pendente)".
    EXPECT_EQ(form->dbgdAssCheckoutEquip->model()->rowCount(), 3);
    EXPECT_EQ(form->laNomeCliente->text(), "Clínica Saúde & Vida S/A");
    EXPECT_EQ(form->dbteStatus->text(), "(Pendente)");
}

}  // namespace
}  // namespace moduletest
