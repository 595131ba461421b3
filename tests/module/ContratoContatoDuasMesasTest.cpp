// A contact typed in the contract register's "Acompanhamento" while another
// desk saved one for the same customer under the number this one was given,
// or is still writing one under it, is stored under the next, as typed, next
// to the other desk's.

#include "tests/module/ContratoCadastroFixture.h"
#include "tests/support/OutraMesa.h"

#include "host/data/Field.h"
#include "host/ui/DataGrid.h"

#include <optional>

namespace moduletest {
namespace {

using ContratoContatoDuasMesasTest = ContratoCadastroTest;

TEST_F(ContratoContatoDuasMesasTest, AContactTypedWhileAnotherDeskSavedOneIsStoredUnderTheNextNumber)
{
    contratoComPrevisoes();
    // The other desk's contact committed, then one written and not yet committed.
    const struct {
        bool emCurso;
        const char* digitado;
        QStringList gravados;
    } casos[] = {{false, "Visita tecnica", {"Retorno", "Visita tecnica"}},
                 {true, "Troca de peca", {"Retorno", "Visita tecnica", "Troca de peca"}}};
    for (const auto& caso : casos) {
        TfmAssContCad& form = abrir();
        CarregaContrato(801);
        aba(form, form.tsContAcompanhamento);
        host::ui::DataGrid* grade = form.dbgdAssContCadAcompanhamento;
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Insert);
        celula(grade, "RESUMIDA", caso.digitado);
        const QString outra = QString("insert into CADCOM (COD_CLI, SEQUENCIA, CONTRATO, IDORIGEM, RESUMIDA,"
                                      " DATA_VISITA) values ('00004', %1, 801, 'C', 'Retorno', '2027-01-06')")
                                  .arg(dmTecContrato->quCtrContato->fieldByName("SEQUENCIA")->asInteger());
        std::optional<testsupport::OutraMesa> mesa;
        if (caso.emCurso)
            mesa.emplace(dbPath, outra);
        else
            outraMesa(outra);
        dialogs->answer("Sim", "Deseja salvar as alterações ?");
        fechar(form);
        EXPECT_EQ(lido("select RESUMIDA from CADCOM where CONTRATO = 801 order by SEQUENCIA"), caso.gravados)
            << dialogs->texts().join(" | ").toStdString();
    }
}

}  // namespace
}  // namespace moduletest
