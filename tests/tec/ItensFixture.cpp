/*
 * Loads order 10 for the item tests and swaps the customer-equipment picker for a stub. The stub's
 * answer and call count live in file-level and static state. TearDown unregisters the stub and
 * clears the item clock before the base teardown, so that no later test inherits either.
 */
#include "tests/tec/ItensFixture.h"

#include "data/uDataTecItens.h"
#include "host/Udmglobal.h"

namespace tectest {

int ItensTest::chamadasLista = 0;

namespace {
int respostaLista = 0;

// Each call is counted. An answer of 0 stands for a cancelled pick and returns false with
// `escolhido` untouched; any other answer is handed back as the chosen code.
bool listaFalsa(int, const QString&, int& escolhido)
{
    ++ItensTest::chamadasLista;
    if (respostaLista == 0)
        return false;
    escolhido = respostaLista;
    return true;
}
}  // namespace

void ItensTest::SetUp()
{
    LoadersTest::SetUp();
    // The counter is static, so it is zeroed on each SetUp to count only this test's calls.
    chamadasLista = 0;
    ordem(10);
    CarregaOrdemServico(10);
}

void ItensTest::TearDown()
{
    RegistrarSelecionaEquipamentoCliente(nullptr);
    uDataTecItens::setRelogio({});
    LoadersTest::TearDown();
}

void ItensTest::parametro(const QString& nome, const QString& valor)
{
    dmGlobal->SetParametro(nome, valor);
}

void ItensTest::empresa(int especifico)
{
    exec("delete from EMPRESA");
    exec(QString("insert into EMPRESA (CODIGO, NOME, UGESPECIFICOEMPRESA) values (1, 'Oficina', %1)").arg(especifico));
    dmGlobal->CarregaEmpresa();
}

void ItensTest::novoItem(const QString& descricao)
{
    dmTec->quOSItem->append();
    dmTec->quOSItemAOITEQUIPDESCRICAO->setAsString(descricao);
}

void ItensTest::listaEquipamentoCliente(int escolhido)
{
    respostaLista = escolhido;
    // The answer is stored before the stub is registered, so the first call already sees it.
    RegistrarSelecionaEquipamentoCliente(&listaFalsa);
}

}  // namespace tectest
