/*
 * Tells whether a typed code exists in a register (clients, products, equipment) and turns that
 * check into field validations. Each register is a Cadastro: a one-row select with the code bound
 * as :C, a flag for integer codes, and an optional type bound as :T. exigeCodigo wraps a field's
 * onValidate so the existence check runs before any handler already attached, and a refusal names
 * the field by its shown caption. The file also reads a client's type and refuses contact fields
 * whose people are not linked to the client in AUGC3701.
 */
#include "host/ClienteCadastrado.h"
#include "host/CodigoCadastrado.h"

#include "host/Udmglobal.h"
#include "host/Uglobal.h"
#include "host/data/DataSource.h"
#include "host/data/Field.h"
#include "host/db/Database.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace host {

namespace {

// Pieces of equipment (AUGC20EV) of the kind given, or of any kind.
Cadastro cadastroEquipamento(const QString& tipo)
{
    // With no type given, the select has no :T, so pieces of every EVID are accepted.
    if (tipo.isEmpty())
        return {"select 1 from AUGC20EV where EVCODIGO = :C", true};
    return {"select 1 from AUGC20EV where EVCODIGO = :C and EVID = :T", true, tipo};
}

const char* const kClientes = "select 1 from AUGC0301 where CODIGO_CLIENTE = :C";
const char* const kProdutos = "select 1 from ACEC1101 where CODIGO = :C";

// The refusal of the code the field holds, naming the field and what the
// code should name ("código", "produto").
QString naoCadastrado(const host::data::Field& campo, const QString& rotulo, const QString& oQue)
{
    // Example: "Cliente: código 123 não cadastrado.", with the field's shown caption in place of
    // the label when it has one.
    return LegendaDigitada(campo, rotulo) + ": " + oQue + " " + campo.asString().trimmed() + " não cadastrado.";
}

// The field's validation refuses a code the register does not hold.
void exigeCodigo(host::data::Field& campo, const QString& rotulo, const QString& oQue, const Cadastro& cadastro,
                 bool zeroSemCodigo = false)
{
    // The earlier handler is kept and run after the check. Installing this twice on one field
    // checks twice.
    const host::data::Handler<void(host::data::Field&)> propria = campo.onValidate;
    campo.onValidate = [propria, rotulo, oQue, cadastro, zeroSemCodigo](host::data::Field& f) {
        // With zeroSemCodigo set, 0 means no code at all and is never looked up.
        if (!zeroSemCodigo || f.asInteger() != 0)
            ExigeCodigoCadastrado(cadastro, f.asString(), naoCadastrado(f, rotulo, oQue));
        if (propria)
            propria(f);
    };
}

}  // namespace

bool CodigoCadastrado(const Cadastro& cadastro, const QString& codigo)
{
    bool numero = false;
    const int valor = codigo.trimmed().toInt(&numero);
    // In a numeric register, text that is not an integer, such as "12a", is refused without a
    // query. Text like " 42 " is trimmed and looked up as 42.
    if (cadastro.numerico && !numero)
        return false;
    host::db::Statement& st = dmGlobal->ComandoPreparado(cadastro.sql);
    st.setParam("C", cadastro.numerico ? QVariant(valor) : QVariant(codigo.trimmed()));
    if (!cadastro.tipo.isEmpty())
        st.setParam("T", cadastro.tipo);
    st.execute();
    const bool existe = st.fetch();
    // The cursor is closed only when a row was fetched.
    if (existe)
        st.closeCursor();
    return existe;
}

void ExigeCodigoCadastrado(const Cadastro& cadastro, const QString& codigo, const QString& mensagem)
{
    // A blank code always passes. Only a typed code that is missing is refused.
    if (!codigo.trimmed().isEmpty() && !CodigoCadastrado(cadastro, codigo))
        dmGlobal->MostraAviso(mensagem, true);
}

// One field is "Cliente" in one register and "Cliente (Cobrança)" in another.
QString LegendaDigitada(const host::data::Field& campo, const QString& rotulo)
{
    const QString mostrado = host::data::shownCaption(campo);
    return mostrado.isEmpty() ? rotulo : mostrado;
}

bool ClienteCadastrado(const QString& codigo)
{
    return CodigoCadastrado({kClientes}, codigo);
}

void ExigeClienteCadastrado(host::data::Field& campo, const QString& rotulo)
{
    exigeCodigo(campo, rotulo, "código", {kClientes});
}

QString TipoClienteExigido(const host::data::Field& campo, const QString& rotulo)
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty())
        return {};
    host::db::Statement& st = dmGlobal->ComandoPreparado("select TIPO_CLIENTE from AUGC0301 where CODIGO_CLIENTE = :C");
    st.setParam("C", codigo);
    st.execute();
    // An unknown client is refused with the same message as the code check.
    if (!st.fetch())
        dmGlobal->MostraAviso(naoCadastrado(campo, rotulo, "código"), true);
    const QString tipo = st.value(0).toString();
    st.closeCursor();
    return tipo;
}

std::vector<host::data::Field*> ContatosDeOutroCliente(const QString& cliente,
                                                       std::vector<host::data::Field*> campos)
{
    // Null fields drop out first, and an empty list returns without a query.
    std::erase_if(campos, [](const host::data::Field* campo) { return campo->isNull(); });
    if (campos.empty())
        return {};
    QList<int> codigos;
    for (const host::data::Field* campo : campos)
        codigos << campo->asInteger();
    QSet<int> doCliente;
    // With a blank client no query runs, so every contact left counts as belonging to another
    // client.
    if (!cliente.trimmed().isEmpty()) {
        host::db::Statement st(*dmGlobal->IBTransaction1,
                               "select ANCODIGO from AUGC3701 where ANVINCULOCATEGORIA = 'C'"
                               " and ANVINCULOCODIGO = :C and " + CondicaoEmLista("ANCODIGO", codigos));
        st.setParam("C", cliente.trimmed());
        st.execute();
        while (st.fetch())
            doCliente.insert(st.value(0).toInt());
    }
    // What remains are the contacts not linked to the client.
    std::erase_if(campos, [&doCliente](const host::data::Field* campo) { return doCliente.contains(campo->asInteger()); });
    return campos;
}

void ExigeContatosDoCliente(const QString& cliente, const std::vector<host::data::Field*>& campos,
                            const QString& rotulo)
{
    const std::vector<host::data::Field*> alheios = ContatosDeOutroCliente(cliente, campos);
    if (alheios.empty())
        return;
    // Only the first foreign contact is named in the warning.
    const host::data::Field& campo = *alheios.front();
    dmGlobal->MostraAviso("Aviso: operação abortada.\r" + LegendaDigitada(campo, rotulo) +
                              ": a pessoa de código " + campo.asString() + " não é contato do cliente " +
                              (cliente.trimmed().isEmpty() ? QString("informado") : cliente.trimmed()) + ".",
                          true);
}

bool ProdutoCadastrado(const QString& codigo)
{
    return CodigoCadastrado({kProdutos}, codigo);
}

void ExigeProdutoCadastrado(host::data::Field& campo, const QString& rotulo)
{
    exigeCodigo(campo, rotulo, "produto", {kProdutos});
}

bool EquipamentoCadastrado(const QString& codigo, const QString& tipo)
{
    return CodigoCadastrado(cadastroEquipamento(tipo), codigo);
}

void ExigeEquipamentoCadastrado(host::data::Field& campo, const QString& rotulo, const QString& tipo,
                                const QString& oQue, bool zeroSemCodigo)
{
    exigeCodigo(campo, rotulo, oQue, cadastroEquipamento(tipo), zeroSemCodigo);
}

}  // namespace host
