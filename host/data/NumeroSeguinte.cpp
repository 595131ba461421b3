// A new row's number taken again past another desk's row (see NumeroSeguinte.h).

#include "host/data/NumeroSeguinte.h"

#include "host/data/Dataset.h"
#include "host/data/Field.h"
#include "host/db/RowHold.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <utility>

namespace host::data {

namespace {

// A text code keeps its zero-filled width ("00042" after "00041").
void poeNumero(Field& numero, int novo)
{
    const QString antes = numero.asString();
    if (antes.size() > 1 && antes.startsWith(QLatin1Char('0')))
        numero.setAsString(QString::number(novo).rightJustified(antes.size(), QLatin1Char('0')));
    else
        numero.setAsInteger(novo);
}

}  // namespace

void numerarDeNovo(Dataset& linha, Field& numero, const std::function<int()>& proxima,
                   const std::function<void(int antigo, int novo)>& levarFilhos)
{
    if (linha.state() != DatasetState::Insert || !db::isRowConflict(std::current_exception()))
        return;
    constexpr int kLinhasEmCurso = 50;
    const int livre = proxima();
    const int seguinte = std::max(livre, numero.asInteger() + 1);
    if (seguinte - livre > kLinhasEmCurso)
        return;
    if (levarFilhos) {
        try {
            levarFilhos(numero.asInteger(), seguinte);
        } catch (...) {   // the row's own failure is told; its caller undoes the rest
            return;
        }
    }
    poeNumero(numero, seguinte);
    linha.retryPost();
}

void numerarDeNovoAoColidir(Dataset& linha, const char* coluna, std::function<int()> proxima)
{
    // The field looked up when it is needed: a dataset's fields may be made
    // only when it opens.
    linha.onPostError = [nome = QString::fromLatin1(coluna), proxima = std::move(proxima),
                         proprio = linha.onPostError](Dataset& d) {
        numerarDeNovo(d, *d.fieldByName(nome), proxima);
        if (!d.retryAsked() && proprio)
            proprio(d);
    };
}

}  // namespace host::data
