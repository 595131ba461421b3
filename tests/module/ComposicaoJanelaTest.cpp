// The compositions window, opened through the dispatcher: the current
// equipment line's compositions with the readings of the one shown
// (ATMODOCOMPOSICAO 2), F3 for a new reading, the product search of the
// component column, and the readings box hidden in the other modes.

#include "tests/module/ModuleFixture.h"
#include "tests/support/OutraMesa.h"

#include "contracts/uAssContCadCM.h"
#include "contract_data/uDataTecCont.h"
#include "host/Udmglobal.h"
#include "host/Upesq.h"
#include "host/data/Field.h"
#include "host/db/Database.h"
#include "host/ui/DataGrid.h"
#include "host/ui/StatusBar.h"
#include "module/uPackageAss.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

namespace moduletest {
namespace {

using host::ui::Form;

class ComposicaoJanelaTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        sql("insert into AATC05AC (ACCODIGO, CLCODIGO) values (901, null)");
        sql("insert into AATC05ACEV (ACEVCODIGO, ACCODIGO, EVCODIGO, ACEVSITUACAO) values (905, 901, 40, 'A')");
        sql("insert into AATC05ACCM (ACCODIGO, ACITCODIGO, PRCODIGO, CMSEQUENCIA, CMCODIGO, ACEVCODIGO, ACCMQUANTIDADE) "
            "values (901, 40, 'KIT', 1, 'C1', 905, 2)");
        sql("insert into AATC05ACCM (ACCODIGO, ACITCODIGO, PRCODIGO, CMSEQUENCIA, CMCODIGO, ACEVCODIGO, ACCMQUANTIDADE) "
            "values (901, 40, 'KIT', 2, 'C2', 905, 1)");
        // Traced: i=1 gives reading 901 of C1 (sequence 1), date '04/10/2008', counter 100. i=2
        // gives 902 of C1, '05/10/2008', 200. i=3 gives 903 of C2 (sequence 2), '06/10/2008', 300.
        // So C1 has two readings and C2 has one.
        for (int i = 1; i <= 3; ++i)
            sql(QString("insert into AATC05ACITCO (ACITCOCODIGO, ACITCODIGO, PRCODIGO, CMCODIGO, CMSEQUENCIA, EVCODIGO, "
                        "ACITCODATAFATURAMENTO, ACITCOCONTADORTOTAL) values (%1, 40, 'KIT', '%2', %3, 905, '0%4/10/2008', %5)")
                    .arg(900 + i)
                    .arg(i < 3 ? "C1" : "C2")
                    .arg(i < 3 ? 1 : 2)
                    .arg(i + 3)
                    .arg(i * 100));
        // commitRetaining makes the seeded rows durable while the global transaction stays open
        // for the forms and the helpers below.
        dmGlobal->IBTransaction1->commitRetaining();
    }
    // Both helpers run on the same global transaction the forms use, so they see its uncommitted
    // work.
    void sql(const QString& texto) { host::db::executeSql(*dmGlobal->IBTransaction1, texto); }
    QVariant valor(const QString& texto) { return host::db::selectValue(*dmGlobal->IBTransaction1, texto); }

    // The register has the contract's equipment line current.
    TfmAssContCadCM& abrir()
    {
        // The order matters: dmTecContrato must exist before the contract is loaded, and the
        // compositions form reads the equipment line that the load leaves current.
        uPackageAss::ShowJanelaTec("fmAssTecnico");   // creates the data modules
        dmTecContrato->CarregaContratoVeiculo(901, false);
        uPackageAss::ShowJanelaTec("fmAssContCadCM");
        TfmAssContCadCM* form = fmAssContCadCM.get();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return *form;
    }
};

TEST_F(ComposicaoJanelaTest, ShowsTheLinesCompositionsAndTheReadingsOfTheOneShown)
{
    parametro("ATMODOCOMPOSICAO", "2");
    TfmAssContCadCM& form = abrir();
    EXPECT_TRUE(form.stayOnTop());
    EXPECT_EQ(form.gbComposto->title(), " Composto ");
    ASSERT_TRUE(form.gbContador->isVisible());
    EXPECT_EQ(form.stbStatus->panelText(0), "F3 - Lançamento");
    EXPECT_EQ(form.dbgdComposto->model()->rowCount(), 2);
    EXPECT_FALSE(form.dbgdComposto->columnByField("ACEVCODIGO")->visible());
    EXPECT_FALSE(form.dbgdComposto->columnByField("CMORIGEM")->visible());
    host::data::Dataset& leituras = *dmTecContrato->quCtrCadastroItCo;
    // Only C1's readings, 901 and 902, are listed while C1 is the current composition.
    EXPECT_EQ(form.dbgdContador->model()->rowCount(), 2);
    EXPECT_EQ(leituras.fieldByName("ACITCOCODIGO")->asInteger(), 902) << "newest billing month first";

    form.dbgdComposto->setFocus();
    // Moving down makes C2 current, which narrows the readings grid to reading 903 alone.
    QTest::keyClick(form.dbgdComposto, Qt::Key_Down);
    EXPECT_EQ(dmTecContrato->quCtrCadastroCM->fieldByName("CMCODIGO")->asString(), "C2");
    EXPECT_EQ(form.dbgdContador->model()->rowCount(), 1);
    EXPECT_EQ(leituras.fieldByName("ACITCOCODIGO")->asInteger(), 903);
}

TEST_F(ComposicaoJanelaTest, F3StartsAReadingOfTheCompositionBilledToday)
{
    parametro("ATMODOCOMPOSICAO", "2");
    TfmAssContCadCM& form = abrir();
    // F3 on the compositions grid inserts a reading for the current composition, C1, and moves
    // focus to the counter column of the readings grid.
    QTest::keyClick(form.dbgdComposto, Qt::Key_F3);
    host::data::Dataset& leituras = *dmTecContrato->quCtrCadastroItCo;
    ASSERT_EQ(leituras.state(), host::data::DatasetState::Insert);
    EXPECT_EQ(leituras.fieldByName("ACITCODATAFATURAMENTO")->asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(QApplication::focusWidget(), form.dbgdContador);
    EXPECT_EQ(form.dbgdContador->selectedField()->fieldName(), "ACITCOCONTADORTOTAL");

    // Edits through the grid's own editor, as a person would type, rather than setting the field
    // directly.
    form.dbgdContador->editCurrentCell();
    auto* editor = form.dbgdContador->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "1500");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the view commits the editor from its queue
    leituras.post();
    // The global transaction is rolled back before the checks. So the checks below pass only if
    // the post itself stored the reading.
    dmGlobal->IBTransaction1->rollbackRetaining();
    const int chave = leituras.fieldByName("ACITCOCODIGO")->asInteger();
    EXPECT_EQ(valor(QString("select ACITCOCONTADORTOTAL from AATC05ACITCO where ACITCOCODIGO = %1").arg(chave)).toDouble(),
              1500);
    // The event 905 and composition C1 are taken from the composition that was current when F3 was
    // pressed.
    EXPECT_EQ(valor(QString("select EVCODIGO from AATC05ACITCO where ACITCOCODIGO = %1").arg(chave)).toInt(), 905);
    EXPECT_EQ(valor(QString("select CMCODIGO from AATC05ACITCO where ACITCOCODIGO = %1").arg(chave)).toString(), "C1");
    // The new reading joins 901 and 902 under C1.
    EXPECT_EQ(form.dbgdContador->model()->rowCount(), 3);
}

TEST_F(ComposicaoJanelaTest, AComponentAddedToTheLineAtTwoDesksTakesTheNextSequenceWhenSaved)
{
    parametro("ATMODOCOMPOSICAO", "2");
    TfmAssContCadCM& form = abrir();
    novaLinhaNaGrade(form.dbgdComposto, "CMCODIGO", "P0001");
    // Meanwhile the other desk adds a component of the same kind to the same line.
    outraMesa("insert into AATC05ACCM (ACCODIGO, ACITCODIGO, PRCODIGO, CMSEQUENCIA, CMCODIGO, ACEVCODIGO,"
              " ACCMQUANTIDADE) values (901, 40, '1', 1, 'C9', 905, 1)");
    // The other desk's C9 already holds sequence 1 for PRCODIGO '1'. The save must take the next
    // free one, 2, and show no dialog.
    QTest::keyClick(form.dbgdComposto, Qt::Key_Up);   // leaving the row saves it
    EXPECT_EQ(dialogs->texts(), QStringList{});
    const QString componentes = "select CMCODIGO || '|' || CMSEQUENCIA from AATC05ACCM where ACEVCODIGO = 905 and"
                                " PRCODIGO = '1' order by CMSEQUENCIA";
    EXPECT_EQ(lido(componentes), (QStringList{"C9|1", "P0001|2"}));

    // Another one while the other desk's next component is written and not yet committed.
    novaLinhaNaGrade(form.dbgdComposto, "CMCODIGO", "P0005");
    // The OutraMesa object keeps its insert of sequence 3 uncommitted until it leaves scope. The
    // save therefore skips 3 and uses 4, and C8 is not listed because it is not committed.
    testsupport::OutraMesa outra(dbPath, "insert into AATC05ACCM (ACCODIGO, ACITCODIGO, PRCODIGO, CMSEQUENCIA,"
                                         " CMCODIGO, ACEVCODIGO, ACCMQUANTIDADE) values (901, 40, '1', 3, 'C8', 905, 1)");
    QTest::keyClick(form.dbgdComposto, Qt::Key_Up);
    EXPECT_EQ(dialogs->texts(), QStringList{});
    EXPECT_EQ(lido(componentes), (QStringList{"C9|1", "P0001|2", "P0005|4"}));
}

TEST_F(ComposicaoJanelaTest, ComponentSearchPutsTheChosenProductIntoTheComposition)
{
    parametro("ATMODOCOMPOSICAO", "2");
    TfmAssContCadCM& form = abrir();
    QString escolhido;
    // The handler is registered before the search opens. It records the product on the picker's
    // current row and confirms it with Return.
    dialogs->modal("fmPesquisa", [&](Form& janela) {
        auto& pesquisa = static_cast<TfmPesquisa&>(janela);
        escolhido = pesquisa.dataSource()->dataset()->fieldByName("CODIGO")->asString();
        QTest::keyClick(pesquisa.grid(), Qt::Key_Return);
    });
    form.dbgdComposto->setSelectedIndex(form.dbgdComposto->columnByField("CMCODIGO")->index());
    form.dbgdComposto->editButtonClick();
    // An empty string here means the picker never opened or had no rows.
    ASSERT_FALSE(escolhido.isEmpty());
    host::data::Dataset& composicoes = *dmTecContrato->quCtrCadastroCM;
    // Choosing a product puts the composition row into Edit with the chosen code.
    EXPECT_EQ(composicoes.state(), host::data::DatasetState::Edit);
    EXPECT_EQ(composicoes.fieldByName("CMCODIGO")->asString(), escolhido);

    // Escape closes the picker without a choice, so the composition keeps the code chosen before.
    dialogs->modal("fmPesquisa", [](Form& janela) { QTest::keyClick(janela.focusWidget(), Qt::Key_Escape); });
    form.dbgdComposto->editButtonClick();
    EXPECT_EQ(composicoes.fieldByName("CMCODIGO")->asString(), escolhido) << "a cancelled search changes nothing";
}

TEST_F(ComposicaoJanelaTest, OutsideModeTwoTheReadingsAndF3AreHidden)
{
    // ATMODOCOMPOSICAO is not set here, so the form opens outside mode 2.
    TfmAssContCadCM& form = abrir();
    EXPECT_FALSE(form.gbContador->isVisible());
    EXPECT_FALSE(form.stbStatus->isVisible());
    // Outside mode 2 the compositions query is not opened at all.
    EXPECT_FALSE(dmTecContrato->quCtrCadastroCM->active());
    // F3 on the form must not open the readings query.
    QTest::keyClick(&form, Qt::Key_F3);
    EXPECT_FALSE(dmTecContrato->quCtrCadastroItCo->active());
    form.close();
    EXPECT_EQ(fmAssContCadCM.get(), &form) << "closing only hides it";
}

// The compositions of an equipment line and their readings, as a person sees them.
TEST_F(ComposicaoJanelaTest, PictureOfTheCompositionsAndReadings)
{
    parametro("ATMODOCOMPOSICAO", "2");
    TfmAssContCadCM& form = abrir();
    // Checking the row count first makes sure both readings of C1 are loaded before the picture is
    // taken.
    EXPECT_EQ(form.dbgdContador->model()->rowCount(), 2);
    guardaFoto(form, "fmAssContCadCM.png");
}

}  // namespace
}  // namespace moduletest
