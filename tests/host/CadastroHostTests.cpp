// The host's register window, as a user works it from the main menu: a new
// row numbered by the host, a required field left empty, a price typed with
// a comma, a row another desk changed meanwhile, a row still in use, a
// customer's contacts, and the close question.

#include "host/UcadastroHost.h"
#include "host/Udatamod.h"
#include "host/Udmglobal.h"
#include "host/Uprincipal.h"
#include "host/data/Field.h"
#include "host/data/Query.h"
#include "host/db/Database.h"
#include "host/ui/DataChoiceControls.h"
#include "host/ui/DataEdit.h"
#include "host/ui/DataGrid.h"
#include "host/ui/WindowRegistry.h"
#include "tests/support/HostDatabase.h"
#include "tests/support/OnScreenDialogs.h"
#include "tests/support/OutraMesa.h"

#include <QLineEdit>
#include <QStringList>
#include <QPushButton>
#include <QTest>

using testsupport::HostDemoDatabaseTest;

namespace {

// Fixture that drives the register windows the way a user does: opening them from the main menu,
// typing into their controls, clicking their buttons, and writing through a second connection
// where a test needs another desk.
class CadastroHostTest : public HostDemoDatabaseTest {
protected:
    // The registry is emptied before the base teardown runs, so no window found by name in one
    // test is handed to `abrir` in the next.
    void TearDown() override
    {
        host::ui::WindowRegistry::freeAll();
        HostDemoDatabaseTest::TearDown();
    }

    // The register the main menu's item opens.
    TfmCadastroHost& abrir(TMenuItem* TfmPrincipal::*item, const QString& sigla)
    {
        // The main window is built on the first call and then kept, so every register a test opens
        // comes from the same menu. With sigla "PR" the window is looked up as "fmCadastroPR".
        if (!principal)
            principal = std::make_unique<TfmPrincipal>();
        ((*principal).*item)->click();
        // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in
        // functions returning void, and this one returns a reference.
        auto* janela = qobject_cast<TfmCadastroHost*>(host::ui::WindowRegistry::find("fmCadastro" + sigla));
        EXPECT_NE(janela, nullptr);
        return *janela;
    }

    // Typed into the control of the column, then left.
    static void digita(TfmCadastroHost& janela, const QString& coluna, const QString& texto)
    {
        // An ASSERT failing inside this void helper returns from the helper only, and the calling
        // test carries on with its next step.
        QWidget* controle = janela.controle(coluna);
        ASSERT_NE(controle, nullptr) << coluna.toStdString();
        // A choice list is set by the item's shown text. `findText` gives -1 when the text is not
        // listed, and the ASSERT then stops the helper before any key is pressed.
        if (auto* lista = qobject_cast<host::ui::DataComboBox*>(controle)) {
            // Reached with the arrow keys, as the keyboard's user does.
            const int i = lista->findText(texto);
            ASSERT_GE(i, 0) << texto.toStdString();
            testsupport::escolheComSetas(*lista, i);
            return;
        }
        // Any other control must be a data edit. Selecting all first makes the typed text replace
        // what the field held, and the Tab moves focus away as a user leaving the field would.
        auto* edit = qobject_cast<host::ui::DataEdit*>(controle);
        ASSERT_NE(edit, nullptr) << coluna.toStdString();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Stands for another desk: a separate connection to the same database file writes one
    // statement in its own transaction. Exactly one row must change, and the commit makes the
    // change seen by this desk's next read.
    void outraMesa(const QString& sql)
    {
        host::db::Connection outra;
        outra.open({dbPath});
        host::db::Transaction escrita(outra);
        ASSERT_EQ(host::db::executeSql(escrita, sql), 1) << sql.toStdString();
        escrita.commit();
    }

    // Null until the first `abrir`, then owned for the rest of the test.
    std::unique_ptr<TfmPrincipal> principal;
};

// Covers the number the host gives a new product and a decimal typed with a comma. "950,50" must
// reach the column as 950.50.
TEST_F(CadastroHostTest, ANewProductTakesTheNextCodeAndAPriceTypedWithAComma)
{
    TfmCadastroHost& janela = abrir(&TfmPrincipal::miCadastroProduto, "PR");
    janela.show();
    janela.bbNovo->click();
    digita(janela, "DESCRICAO", "Furadeira de impacto");
    digita(janela, "COM_FAB_S_FS", "Mercadoria / peça");
    digita(janela, "GRUPO", "PEC - Peças");
    digita(janela, "UNIDADE_MEDIDA", "UN");
    digita(janela, "PCO_VENDA", "950,50");
    janela.bbSalvar->click();
    // An empty list means the save showed no message at all.
    EXPECT_EQ(dialogs->texts(), QStringList{});
    const QString codigo = janela.registros().fieldByName("CODIGO")->asString();
    EXPECT_EQ(codigo.size(), 5);
    EXPECT_EQ(committed("select PCO_VENDA from ACEC1101 where CODIGO = :C", {{"C", codigo}}).toDouble(), 950.50);
    // The next one takes the number after it.
    janela.bbNovo->click();
    digita(janela, "DESCRICAO", "Serra circular");
    digita(janela, "COM_FAB_S_FS", "Mercadoria / peça");
    digita(janela, "GRUPO", "PEC - Peças");
    digita(janela, "UNIDADE_MEDIDA", "UN");
    janela.bbSalvar->click();
    // Compared as numbers, so leading zeros do not count. A first code "00041" expects the second
    // to be 42.
    EXPECT_EQ(janela.registros().fieldByName("CODIGO")->asString().toInt(), codigo.toInt() + 1);
}

// Another desk writes a new row under the next code and has not committed
// when this desk saves its own: this one is saved once, under the code after.
TEST_F(CadastroHostTest, ANewRowSavedWhileAnotherDesksNewRowIsInFlightTakesTheCodeAfter)
{
    // One case per register: the menu item as a member pointer, the window's sigla, the table, its
    // key and name columns, and the fields to type.
    const struct {
        TMenuItem* TfmPrincipal::*item;
        const char *sigla, *tabela, *chave, *nome;
        QStringList campos;   // column, text, column, text...
    } casos[] = {
        {&TfmPrincipal::miCadastroProduto, "PR", "ACEC1101", "CODIGO", "DESCRICAO",
         {"DESCRICAO", "Esmerilhadeira", "COM_FAB_S_FS", "Mercadoria / peça", "GRUPO", "PEC - Peças", "UNIDADE_MEDIDA",
          "UN"}},
        {&TfmPrincipal::miCadastroPessoaJuridica, "PJ", "AUGC0301", "CODIGO_CLIENTE", "NOME",
         {"NOME", "Oficina Nova Ltda", "CGC_CNPJ", "11222333000181", "ENDERECO", "Rua A, 1", "CIDADE", "Campinas",
          "ESTADO", "SP"}},
    };
    for (const auto& caso : casos) {
        // The code that would be free now. The other desk takes exactly this one.
        const QString proximo = CodigoCadastralDisponivel(caso.chave, caso.tabela, 99999, "00000");
        // Kept alive to the end of the loop's pass, so the other desk's row stays uncommitted
        // while this desk saves.
        testsupport::OutraMesa outra(dbPath, QString("insert into %1 (%2, %3) values ('%4', 'Da outra mesa')")
                                                 .arg(caso.tabela, caso.chave, caso.nome, proximo));
        TfmCadastroHost& janela = abrir(caso.item, caso.sigla);
        janela.bbNovo->click();
        // Walks the list in pairs, and `i + 1 < size` skips a trailing odd entry. With 8 entries,
        // i takes 0, 2, 4 and 6.
        for (qsizetype i = 0; i + 1 < caso.campos.size(); i += 2)
            digita(janela, caso.campos[i], caso.campos[i + 1]);
        janela.bbSalvar->click();
        EXPECT_EQ(dialogs->texts(), QStringList{}) << caso.sigla;
        // `list` joins every key stored under the typed name, so a row saved twice would show two
        // keys. With proximo "00012" the only key expected is "00013", padded back to five digits.
        EXPECT_EQ(committed(QString("select list(%1) from %2 where %3 = :N").arg(caso.chave, caso.tabela, caso.nome),
                            {{"N", caso.campos[1]}}),
                  QString::number(proximo.toInt() + 1).rightJustified(5, '0'))
            << caso.sigla;
        janela.close();
    }
}

// Covers a required field left empty and a tax number with wrong check digits. Each is refused
// with a message, the record stays in editing with the typing kept, and nothing is stored until
// the number is valid.
TEST_F(CadastroHostTest, ARequiredFieldLeftEmptyIsRefusedAndTheTypingKept)
{
    TfmCadastroHost& janela = abrir(&TfmPrincipal::miCadastroPessoaJuridica, "PJ");
    const QVariant antes = committed("select count(*) from AUGC0301");
    janela.bbNovo->click();
    digita(janela, "NOME", "Oficina Nova Ltda");
    // Queues the expected message. A `pending` of zero afterwards shows that a message containing
    // this text was shown.
    dialogs->acknowledge("CNPJ");
    janela.bbSalvar->click();
    EXPECT_EQ(dialogs->pending(), 0) << dialogs->texts().join(" | ").toStdString();
    EXPECT_TRUE(janela.registros().editing());
    EXPECT_EQ(janela.registros().fieldByName("NOME")->asString(), "Oficina Nova Ltda");
    // A tax number whose check digits are wrong is refused as well.
    digita(janela, "CGC_CNPJ", "11222333000180");
    digita(janela, "ENDERECO", "Rua A, 1");
    digita(janela, "CIDADE", "Campinas");
    digita(janela, "ESTADO", "SP");
    dialogs->acknowledge("CNPJ inválido");
    janela.bbSalvar->click();
    // The count taken before the new row is unchanged, so the refused save stored nothing.
    EXPECT_EQ(committed("select count(*) from AUGC0301"), antes);
    digita(janela, "CGC_CNPJ", "11222333000181");
    janela.bbSalvar->click();
    // The stored number comes out formatted, and the row is marked "J".
    EXPECT_EQ(committed("select PESSOA_FISICAOUJURIDICA || '|' || CGC_CNPJ from AUGC0301 where NOME = 'Oficina Nova Ltda'"),
              "J|11.222.333/0001-81");
}

// The order matters: this desk starts editing the row before the other desk commits its change.
// The later save must then be refused with a message, leaving the other desk's text in the table.
TEST_F(CadastroHostTest, ASecondDesksSaveOfARowChangedMeanwhileIsRefused)
{
    TfmCadastroHost& janela = abrir(&TfmPrincipal::miCadastroOperacao, "OP");
    ASSERT_TRUE(janela.registros().locate("COD_OP", "5933"));
    digita(janela, "DESC_OP_NF", "Servicos prestados");
    outraMesa("update AFVC0901 set DESC_OP_NF = 'Prestação de serviços' where COD_OP = '5933'");
    dialogs->acknowledge("alterado por outro usuário");
    janela.bbSalvar->click();
    EXPECT_EQ(dialogs->pending(), 0) << dialogs->texts().join(" | ").toStdString();
    EXPECT_EQ(committed("select DESC_OP_NF from AFVC0901 where COD_OP = '5933'"), "Prestação de serviços");
}

// The demonstration's companies and people are saved as they come: their
// tax numbers pass the register's check.
TEST_F(CadastroHostTest, EveryDemonstrationCustomerIsSavedAsItComes)
{
    // Both registers are open at once. Each customer goes to the window matching its stored "F"
    // flag or the other, and the phone is built from the code, so "00003" gives "(11)4000-0003".
    TfmCadastroHost& empresas = abrir(&TfmPrincipal::miCadastroPessoaJuridica, "PJ");
    TfmCadastroHost& pessoas = abrir(&TfmPrincipal::miCadastroPessoaFisica, "PF");
    for (const QString codigo : {"00001", "00002", "00003", "00004", "00005"}) {
        const bool fisica = committed("select PESSOA_FISICAOUJURIDICA from AUGC0301 where CODIGO_CLIENTE = :C",
                                      {{"C", codigo}}) == "F";
        TfmCadastroHost& janela = fisica ? pessoas : empresas;
        ASSERT_TRUE(janela.registros().locate("CODIGO_CLIENTE", codigo)) << codigo.toStdString();
        digita(janela, "TELEFONE1", "(11)4000-" + codigo.right(4));
        janela.bbSalvar->click();
        EXPECT_EQ(dialogs->texts(), QStringList{}) << codigo.toStdString();
        EXPECT_EQ(committed("select TELEFONE1 from AUGC0301 where CODIGO_CLIENTE = :C", {{"C", codigo}}),
                  "(11)4000-" + codigo.right(4));
    }
}

// A typed code is the key of the stored row: changing it would be shown and
// never stored, and the rows naming it would lose their record.
TEST_F(CadastroHostTest, TheTypedCodeOfAStoredRowIsNotChanged)
{
    // Typing a new code over a stored row's code is refused on save. The window's field returns to
    // "5933", compared after trimming.
    TfmCadastroHost& janela = abrir(&TfmPrincipal::miCadastroOperacao, "OP");
    ASSERT_TRUE(janela.registros().locate("COD_OP", "5933"));
    dialogs->acknowledge("O código não pode ser alterado.");
    digita(janela, "COD_OP", "5999");
    janela.bbSalvar->click();
    EXPECT_EQ(dialogs->pending(), 0) << dialogs->texts().join(" | ").toStdString();
    EXPECT_EQ(janela.registros().fieldByName("COD_OP")->asString().trimmed(), "5933");
    // One row across both codes, and that row is "5933", so no "5999" row was created.
    EXPECT_EQ(committed("select count(*) from AFVC0901 where COD_OP in ('5933', '5999')").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from AFVC0901 where COD_OP = '5933'").toInt(), 1);
}

// A label that opens the register on a customer finds that customer, whatever
// the register's search box held from before.
TEST_F(CadastroHostTest, OpenedOnACodeItShowsThatRecordWhateverWasSearched)
{
    // The last record is taken and the search box is left holding "ZZZ" before `AbrirCadastro`
    // asks for that record's code, which must still be the one shown, with no message.
    TfmCadastroHost& janela = abrir(&TfmPrincipal::miCadastroPessoaFisica, "PF");
    ASSERT_FALSE(janela.registros().isEmpty());
    janela.registros().last();
    const QString codigo = janela.registros().fieldByName("CODIGO_CLIENTE")->asString();
    janela.edPesquisa->setText("ZZZ");
    principal->AbrirCadastro("PF", codigo);
    EXPECT_EQ(janela.registros().fieldByName("CODIGO_CLIENTE")->asString(), codigo);
    EXPECT_EQ(dialogs->pending(), 0) << dialogs->texts().join(" | ").toStdString();
}

// A record is found by its whole name or description typed in the search,
// names as long as their columns included.
TEST_F(CadastroHostTest, ARecordIsFoundByItsWholeName)
{
    // A long person's name stored directly, to be searched for whole next to a product and a
    // company.
    const QString nomeInteiro = "Maria Aparecida dos Santos Oliveira Pereira da Cunha Barbosa";
    exec("insert into AUGC0301 (CODIGO_CLIENTE, NOME, PESSOA_FISICAOUJURIDICA) values ('00090', '" + nomeInteiro +
         "', 'F')");
    const struct {
        TMenuItem* TfmPrincipal::*item;
        const char* sigla;
        QString nome;
    } casos[] = {{&TfmPrincipal::miCadastroProduto, "PR", "Compressor de ar-condicionado 12000 BTUs"},
                 {&TfmPrincipal::miCadastroPessoaJuridica, "PJ", "Padaria Pão Quente Ltda."},
                 {&TfmPrincipal::miCadastroPessoaFisica, "PF", nomeInteiro}};
    for (const auto& caso : casos) {
        TfmCadastroHost& janela = abrir(caso.item, caso.sigla);
        janela.edPesquisa->setText(caso.nome);
        QTest::keyClick(janela.edPesquisa, Qt::Key_Return);
        EXPECT_EQ(dialogs->texts(), QStringList{}) << caso.sigla;
        // Exactly one record is found. Its name column, taken from the register's description,
        // must begin with the typed text.
        EXPECT_EQ(janela.registros().recordCount(), 1) << caso.sigla;
        EXPECT_TRUE(janela.registros().fieldByName(janela.descricao().nome)->asString().startsWith(caso.nome))
            << caso.sigla;
    }
}

TEST_F(CadastroHostTest, ARowInUseIsNotDeletedAndAnUnusedOneIs)
{
    // A payment-terms row is put in use by customer "00001" first. The confirmed deletion is then
    // refused with the "in use by customers" message, and the row stays.
    TfmCadastroHost& janela = abrir(&TfmPrincipal::miCadastroTabelaVencimento, "TV");
    exec("update AUGC0301 set TABELA_VENCIMENTO = '01' where CODIGO_CLIENTE = '00001'");
    ASSERT_TRUE(janela.registros().locate("CODIGO", "01"));
    dialogs->answer("Sim", "Confirma a exclusão");
    dialogs->acknowledge("em uso em clientes");
    janela.bbExcluir->click();
    EXPECT_EQ(dialogs->pending(), 0) << dialogs->texts().join(" | ").toStdString();
    EXPECT_EQ(committed("select count(*) from AFVT0101 where CODIGO = '01'").toInt(), 1);

    // A new row that no customer names is deleted after the same confirmation.
    janela.bbNovo->click();
    digita(janela, "DESCRICAO", "Trinta dias");
    digita(janela, "QUANTAS_VEZES", "1");
    janela.bbSalvar->click();
    const QString codigo = janela.registros().fieldByName("CODIGO")->asString();
    dialogs->answer("Sim", "Confirma a exclusão");
    janela.bbExcluir->click();
    EXPECT_EQ(committed("select count(*) from AFVT0101 where CODIGO = :C", {{"C", codigo}}).toInt(), 0);
}

// Covers a new customer's contact, stored with category "C" and the chosen kind. "Cobrança" is
// stored as "2".
TEST_F(CadastroHostTest, ACustomersContactsAreAddedAndGoWithIt)
{
    TfmCadastroHost& janela = abrir(&TfmPrincipal::miCadastroPessoaFisica, "PF");
    janela.bbNovo->click();
    digita(janela, "NOME", "Carla Souza");
    digita(janela, "CGC_CNPJ", "52998224725");
    digita(janela, "ENDERECO", "Rua B, 2");
    digita(janela, "CIDADE", "Santos");
    digita(janela, "ESTADO", "SP");
    janela.bbSalvar->click();
    const QString cliente = janela.registros().fieldByName("CODIGO_CLIENTE")->asString();
    // The first detail query of the register holds the customer's contacts. The second save stores
    // the appended contact.
    host::data::Query& contatos = *janela.detalhe(0);
    contatos.append();
    contatos.fieldByName("ANNOME")->setText("Carla");
    contatos.fieldByName("ANTIPO")->setText("Cobrança");
    janela.bbSalvar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{});
    EXPECT_EQ(committed("select ANVINCULOCATEGORIA || '|' || ANTIPO || '|' || ANNOME from AUGC3701 where "
                        "ANVINCULOCODIGO = :C",
                        {{"C", cliente}}),
              "C|2|Carla");

    // A supplier's contact under the same code belongs to the supplier.
    exec("insert into AUGC3701 (ANCODIGO, ANVINCULOCODIGO, ANNOME, ANVINCULOCATEGORIA) "
         "values (gen_id(GEN_ANCODIGO, 1), :C, 'Fornecedor', 'F')",
         {{"C", cliente}});
    // Commits through the host's transaction, so the supplier's contact is stored before the
    // register is searched again and the delete runs.
    dmGlobal->IBTransaction1->commitRetaining();
    janela.pesquisar(cliente);

    // Deleting the customer removes its own contacts only: the supplier's contact under the same
    // code remains, and the customer row is gone.
    dialogs->answer("Sim", "Confirma a exclusão");
    janela.bbExcluir->click();
    EXPECT_EQ(dialogs->pending(), 0) << dialogs->texts().join(" | ").toStdString();
    EXPECT_EQ(committed("select list(ANVINCULOCATEGORIA || '|' || ANNOME) from AUGC3701 where ANVINCULOCODIGO = :C",
                        {{"C", cliente}}),
              "F|Fornecedor");
    EXPECT_EQ(committed("select count(*) from AUGC0301 where CODIGO_CLIENTE = :C", {{"C", cliente}}).toInt(), 0);
}

// Closing with an unsaved new row asks whether to save. The queued "Sim" answer makes the close
// store the row once.
TEST_F(CadastroHostTest, ClosingWithChangesAsksAndSaves)
{
    TfmCadastroHost& janela = abrir(&TfmPrincipal::miCadastroHistorico, "HC");
    janela.bbNovo->click();
    digita(janela, "HCDESCRICAO", "Mensalidade de contrato");
    dialogs->answer("Sim", "Deseja salvar as alterações");
    janela.close();
    EXPECT_EQ(committed("select count(*) from ACBC16HC where HCDESCRICAO = 'Mensalidade de contrato'").toInt(), 1);
}

}  // namespace
