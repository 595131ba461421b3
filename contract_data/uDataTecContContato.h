#pragma once
// The contact records of a contract (see uDataTecContContato.cpp).

#include <QString>

namespace uDataTecContContato {

// The customer's next contact record: 1 + the largest sequence stored.
int ProximoContato(const QString& cliente);

}  // namespace uDataTecContContato
