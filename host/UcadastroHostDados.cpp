// The register window's data: the statements made from the description, the
// fields' captions, requirements, masks and pick lists, the numbering of new
// rows, the rows of the details, and the checks before a delete.

#include "host/UcadastroHost.h"
#include "host/UcadastroHostDados.h"

#include "host/TravaExecucao.h"
#include "host/Udatamod.h"
#include "host/Udmglobal.h"
#include "host/Uglobal.h"
#include "host/Upesq.h"
#include "host/data/Abort.h"
#include "host/data/Dataset.h"
#include "host/data/Field.h"
#include "host/data/NumeroSeguinte.h"
#include "host/data/Query.h"
#include "host/data/UpdateSql.h"
#include "host/db/Database.h"

#include <QSet>

#include <algorithm>

namespace host::cadastro {

namespace {

QString coluna(const char* nome) { return QString::fromLatin1(nome); }

// Every column a row of the table is read and written with: the key, the
// fixed values, the link to the master and the fields, each once.
QStringList colunas(const Chave& chave, const QVariantMap& fixos, const char* ligacao, const std::vector<Campo>& campos)
{
    // The key always comes first, and junta skips a name already listed. For example, key CODIGO
    // with fields CODIGO and NOME gives "CODIGO, NOME", so a field that repeats the key or a fixed
    // column is read and written once.
    QStringList todas{coluna(chave.coluna)};
    auto junta = [&todas](const QString& c) {
        if (!todas.contains(c))
            todas << c;
    };
    if (ligacao)
        junta(coluna(ligacao));
    // QVariantMap walks its keys in sorted order, so fixed columns follow the link column
    // alphabetically, not in the order they were given.
    for (auto it = fixos.begin(); it != fixos.end(); ++it)
        junta(it.key());
    for (const Campo& campo : campos)
        junta(coluna(campo.coluna));
    return todas;
}

// An option is "code=caption": "A=Ativo" gives code "A" and caption "Ativo". section('=', 1) keeps
// everything after the first '=', so "X=a=b" has caption "a=b".
QString codigoDaOpcao(const QString& opcao) { return opcao.section('=', 0, 0); }
QString legendaDaOpcao(const QString& opcao) { return opcao.section('=', 1); }

void prepararLista(host::data::Field& field, const QStringList& opcoes)
{
    // Shows the caption of the option whose code equals the stored value; when none matches, texto
    // is left as it came.
    field.onGetText = [opcoes](host::data::Field& f, QString& texto, bool) {
        const QString codigo = f.asString();
        for (const QString& opcao : opcoes)
            if (codigoDaOpcao(opcao) == codigo)
                texto = legendaDaOpcao(opcao);
    };
    // A caption or a code as typed, else the one caption the text starts;
    // any other text is refused (the cell keeps it to be corrected).
    field.onSetText = [opcoes](host::data::Field& f, const QString& digitado) {
        // Blank input clears the field instead of being matched.
        const QString texto = digitado.trimmed();
        if (texto.isEmpty()) {
            f.clear();
            return;
        }
        // Example with options "A=Ativo", "I=Inativo", "IN=Inicial": "in" matches code IN exactly
        // and stores it, "ina" starts only Inativo and stores I, and "xyz" gets the warning.
        QStringList comeco;
        for (const QString& opcao : opcoes) {
            // An exact caption or code match wins as soon as it is met, even when earlier options
            // already started with the text.
            if (legendaDaOpcao(opcao).compare(texto, Qt::CaseInsensitive) == 0 ||
                codigoDaOpcao(opcao).compare(texto, Qt::CaseInsensitive) == 0) {
                f.setAsString(codigoDaOpcao(opcao));
                return;
            }
            if (legendaDaOpcao(opcao).startsWith(texto, Qt::CaseInsensitive))
                comeco << codigoDaOpcao(opcao);
        }
        if (comeco.size() == 1) {
            f.setAsString(comeco.front());
            return;
        }
        // Nothing is stored here, so the field keeps its previous value.
        dmGlobal->MostraAviso(f.displayLabel() + ": escolha uma das opções da lista.", true);
    };
}

}  // namespace

QString sqlSelecao(const Descricao& d)
{
    const QString nome = coluna(d.nome);
    // :PESQUISA is bound twice: once against the upper-cased name (null treated as '') and once
    // against the key cast to text, so typing part of a code also finds the row.
    QString sql = "select " + colunas(d.chave, d.fixos, nullptr, d.campos).join(", ") + " from " + coluna(d.tabela) +
                  "\nwhere (upper(coalesce(" + nome + ", '')) like " + ParametroTextoPesquisa() + " or cast(" +
                  coluna(d.chave.coluna) + " as varchar(20)) like " + ParametroTextoPesquisa() + ")";
    if (!d.filtro.isEmpty())
        sql += "\n  and " + d.filtro;
    return sql + "\norder by " + nome;
}

QString condicaoDetalhe(const Detalhe& d)
{
    // Fixed values are always quoted as text. For example, link CODPAI with fixos {AIID: "C"}
    // gives "CODPAI = :CODIGO and AIID = 'C'".
    QString condicao = coluna(d.ligacao) + " = :CODIGO";
    for (auto it = d.fixos.begin(); it != d.fixos.end(); ++it)
        condicao += " and " + it.key() + " = " + QuotedStr(it.value().toString());
    return condicao;
}

QString sqlDetalhe(const Detalhe& d)
{
    // The link column is selected so that the :OLD_ link parameter of prepararEscrita's modify and
    // delete has a value.
    return "select " + colunas(d.chave, d.fixos, d.ligacao, d.campos).join(", ") + " from " + coluna(d.tabela) +
           "\nwhere " + condicaoDetalhe(d) + "\norder by " + coluna(d.chave.coluna);
}

void prepararEscrita(host::data::UpdateSql& update, const char* tabela, const QStringList& todas,
                     const char* chave, const char* ligacao)
{
    const QString t = coluna(tabela), k = coluna(chave);
    QStringList valores, atribuicoes;
    // Example with todas [CODIGO, NOME], table T and key CODIGO: "insert into T (CODIGO, NOME)
    // values (:CODIGO, :NOME)" and "update T set NOME = :NOME where CODIGO = :OLD_CODIGO". The key
    // is left out of the set list, so a modify never rewrites it.
    for (const QString& c : todas) {
        valores << ":" + c;
        if (c != k)
            atribuicoes << c + " = :" + c;
    }
    // The row is found by its values as read (:OLD_). With a link column, a detail code only needs
    // to be unique within its master's row.
    QString onde = k + " = :OLD_" + k;
    if (ligacao)
        onde += " and " + coluna(ligacao) + " = :OLD_" + coluna(ligacao);
    update.setInsertSql("insert into " + t + " (" + todas.join(", ") + ") values (" + valores.join(", ") + ")");
    update.setModifySql("update " + t + " set " + atribuicoes.join(", ") + " where " + onde);
    update.setDeleteSql("delete from " + t + " where " + onde);
}

QStringList colunasRegistro(const Descricao& d) { return colunas(d.chave, d.fixos, nullptr, d.campos); }
QStringList colunasDetalhe(const Detalhe& d) { return colunas(d.chave, d.fixos, d.ligacao, d.campos); }

void prepararCampos(host::data::Dataset& dados, const Chave& chave, const std::vector<Campo>& campos)
{
    // A dataset without the key column is left without the caption and without the read-only rule.
    if (host::data::Field* codigo = dados.findField(coluna(chave.coluna))) {
        codigo->setDisplayLabel("Código");
        codigo->setReadOnly(chave.numeracao != Numeracao::Digitada);
        // A typed code is the stored row's key: the update keeps it, and the
        // rows that name it would lose their record, so only a new row takes one.
        if (chave.numeracao == Numeracao::Digitada)
            codigo->onValidate = [](host::data::Field& f) {
                // Only an existing row in edit whose code differs from the stored one gets the
                // warning; a new row may take any code.
                if (f.dataset().state() == host::data::DatasetState::Edit && f.value() != f.oldValue())
                    dmGlobal->MostraAviso("O código não pode ser alterado.", true);
            };
    }
    for (const Campo& campo : campos) {
        host::data::Field* field = dados.findField(coluna(campo.coluna));
        // Fields listed in the description but absent from the dataset are skipped.
        if (!field)
            continue;
        field->setDisplayLabel(campo.legenda);
        field->setRequired(campo.obrigatorio);
        if (!campo.mascara.isEmpty())
            field->setEditMask(campo.mascara);
        if (campo.tipo == Tipo::Valor)
            field->setDisplayFormat(kFormatoDinheiro);
        if (campo.tipo == Tipo::Lista)
            prepararLista(*field, campo.opcoes);
    }
}

void numerar(host::data::Dataset& dados, const Chave& chave, const char* tabela)
{
    host::data::Field& codigo = *dados.fieldByName(coluna(chave.coluna));
    // Runs only for a new row with an empty code, so a code typed or already given is kept. Typed
    // numbering assigns nothing here.
    if (dados.state() != host::data::DatasetState::Insert || !codigo.isNull())
        return;
    if (chave.numeracao == Numeracao::Gerador) {
        codigo.setAsInteger(ProximaChave(coluna(chave.gerador), coluna(chave.coluna), coluna(tabela)));
    } else if (chave.numeracao == Numeracao::Cadastral) {
        // The highest code is as many nines as the format has characters: a five-character format
        // gives 99999.
        const int maximo = QString(chave.formato.size(), '9').toInt();
        const QString livre = CodigoCadastralDisponivel(coluna(chave.coluna), coluna(tabela), maximo, chave.formato);
        if (livre.isEmpty()) {
            dmGlobal->MostraAviso("Não há código livre para um novo registro.", true);
            // Throwing after the warning leaves the code empty and unwinds out of numerar.
            throw host::Abort();
        }
        codigo.setAsString(livre);
    }
}

void numerarDeNovoAoColidir(host::data::Dataset& dados, const Chave& chave, const char* tabela)
{
    // A generator's keys are never another desk's; a typed code is the user's.
    if (chave.numeracao != Numeracao::Cadastral)
        return;
    const int maximo = QString(chave.formato.size(), '9').toInt();
    // The handler keeps a reference to chave and the table pointer, so both must live as long as
    // the dataset's onPostError.
    host::data::numerarDeNovoAoColidir(dados, chave.coluna, [&chave, tabela, maximo] {
        return CodigoCadastralDisponivel(coluna(chave.coluna), coluna(tabela), maximo, chave.formato).toInt();
    });
}

void exigirCodigoLivre(const host::data::Dataset& linha, const Detalhe& d, const QString& registro)
{
    // Only typed codes on new rows are checked; generated codes and edits pass.
    if (d.chave.numeracao != Numeracao::Digitada || linha.state() != host::data::DatasetState::Insert)
        return;
    const QString codigo = linha.fieldByName(coluna(d.chave.coluna))->asString();
    const QString dono = linha.fieldByName(coluna(d.ligacao))->asString();
    // The message names the code by its field's caption when a field lists the key column, else
    // "Código", e.g. "Local 12 já está cadastrado para ...".
    const auto campo = std::find_if(d.campos.begin(), d.campos.end(),
                                    [&d](const Campo& c) { return qstrcmp(c.coluna, d.chave.coluna) == 0; });
    const QString nome = (campo == d.campos.end() ? QString("Código") : campo->legenda) + " " + codigo;
    // Both rows would move together with every update by the code and be counted twice.
    host::ExigeValorLivre(*dmGlobal->IBTransaction1, coluna(d.tabela) + " " + dono + " " + codigo, nome,
                          "select first 1 1 from " + coluna(d.tabela) + " where " + coluna(d.ligacao) +
                              " = :DONO and " + coluna(d.chave.coluna) + " = :CODIGO",
                          {{"DONO", dono}, {"CODIGO", codigo}}, nome + " já está cadastrado para " + registro + ".");
}

void preencherFixos(host::data::Dataset& dados, const QVariantMap& fixos)
{
    // fieldByName is used, so every fixed column must be a field of the dataset. colunas includes
    // each one, so datasets read with it have them.
    for (auto it = fixos.begin(); it != fixos.end(); ++it)
        dados.fieldByName(it.key())->setValue(it.value());
}

void lerOpcoes(std::vector<Campo>& campos)
{
    for (Campo& campo : campos) {
        if (!campo.consulta)
            continue;
        // Each field with a consulta runs its own statement. The first column is the code and the
        // second the description.
        host::db::Statement leitura(*dmGlobal->IBTransaction1, QString::fromUtf8(campo.consulta));
        leitura.execute();
        // Cleared first, so a second call replaces the options instead of adding to them.
        campo.opcoes.clear();
        while (leitura.fetch()) {
            const QString codigo = leitura.value(0).toString().trimmed();
            // A row ("7", "Prensa") becomes "7=7 - Prensa": the caption shows both, and typing "7"
            // still matches the code.
            campo.opcoes << codigo + "=" + codigo + " - " + leitura.value(1).toString().trimmed();
        }
    }
}

QString nomeDoRegistro(const host::data::Dataset& dados, const char* chave, const char* nome)
{
    const QString codigo = dados.fieldByName(coluna(chave))->displayText().trimmed();
    // No name column, or one equal to the key, yields the code alone, as does an empty name.
    const host::data::Field* campo = nome && qstrcmp(nome, chave) != 0 ? dados.findField(coluna(nome)) : nullptr;
    const QString texto = campo ? campo->displayText().trimmed() : QString();
    return texto.isEmpty() ? codigo : codigo + " - " + texto;
}

void LinhasDetalhe::writeDelete(RowValues oldValues)
{
    // The row is only held here; nothing reaches the table until gravarExclusoes.
    excluidas_.emplace_back(oldValues.begin(), oldValues.end());
}

void LinhasDetalhe::gravarExclusoes()
{
    // Rows are written in the order they were deleted. The list is cleared only after every delete
    // ran, so if one throws, all the rows stay held.
    for (const std::vector<QVariant>& linha : excluidas_)
        Query::writeDelete(linha);
    excluidas_.clear();
}

Usos usosExistentes(const Descricao& d)
{
    const std::vector<UsoDeCadastro>& usos = d.usos;
    Usos resultado;
    // One read of the columns the places name: a database made before the
    // module's upgrade lacks some of them, and lacks them as a whole.
    QStringList tabelas;
    // A table named twice is listed twice, which the IN list tolerates. Names must match the
    // catalog's spelling exactly, and the catalog keeps unquoted names upper-case.
    auto tabela = [&tabelas](const char* t) { tabelas << QuotedStr(coluna(t)); };
    for (const UsoDeCadastro& uso : usos)
        tabela(uso.tabela);
    for (const Detalhe& detalhe : d.detalhes)
        for (const UsoDeCadastro& uso : detalhe.usos)
            tabela(uso.tabela);
    QSet<QString> existentes;
    // An empty IN () would not parse, so with no places the catalog is not read and nothing is
    // found.
    if (!tabelas.isEmpty()) {
        host::db::Statement leitura(*dmGlobal->IBTransaction1,
                                    "select trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) from "
                                    "RDB$RELATION_FIELDS where RDB$RELATION_NAME in (" +
                                        tabelas.join(", ") + ")");
        leitura.execute();
        // RDB$ names are stored space-padded, hence the trims before joining "TABLE.COLUMN".
        while (leitura.fetch())
            existentes << leitura.value(0).toString();
    }
    auto existe = [&existentes](const UsoDeCadastro& uso) {
        return existentes.contains(coluna(uso.tabela) + "." + coluna(uso.coluna));
    };
    std::vector<UsoDeCadastro>& achados = resultado.registro;
    std::vector<QByteArray>& textos = resultado.textos;
    for (const UsoDeCadastro& uso : usos)
        if (existe(uso))
            achados.push_back(uso);
    // A detail row in use keeps its master too: its code is used through it.
    std::vector<size_t> porDetalhe;
    for (const Detalhe& detalhe : d.detalhes) {
        // One entry per detail, even an empty one, so resultado.detalhes lines up with d.detalhes
        // by index.
        resultado.detalhes.emplace_back();
        for (const UsoDeCadastro& uso : detalhe.usos)
            if (existe(uso)) {
                resultado.detalhes.back().push_back(uso);
                // The condition still holds :CODIGO, the register's code, inside condicaoDetalhe.
                textos.push_back((coluna(uso.coluna) + " in (select " + coluna(detalhe.chave.coluna) + " from " +
                                  coluna(detalhe.tabela) + " where " + condicaoDetalhe(detalhe) + ")")
                                     .toUtf8());
                // Each text and its index in achados are pushed together, so entry i of porDetalhe
                // belongs to textos[i].
                porDetalhe.push_back(achados.size());
                achados.push_back(uso);
            }
    }
    // Every text is made: the pointers into them stay put from here.
    for (size_t i = 0; i < porDetalhe.size(); ++i)
        achados[porDetalhe[i]].condicao = textos[i].constData();
    // Returning moves or elides the vectors, so their element buffers, and the pointers into
    // textos, are unchanged.
    return resultado;
}

}  // namespace host::cadastro
