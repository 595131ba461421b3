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
    numero.setAsInteger(seguinte);
    linha.retryPost();
}

void numerarDeNovoAoColidir(Dataset& linha, const char* coluna, std::function<int()> proxima)
{
    Field& numero = *linha.fieldByName(QString::fromLatin1(coluna));
    linha.onPostError = [&numero, proxima = std::move(proxima), proprio = linha.onPostError](Dataset& d) {
        numerarDeNovo(d, numero, proxima);
        if (!d.retryAsked() && proprio)
            proprio(d);
    };
}

}  // namespace host::data
