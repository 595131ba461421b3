/*
 * Keeps each contract number in AATC05AC unique. The dataset overload checks only a new row or a
 * changed number and passes the number with the row's ACCODIGO. The text overload trims the
 * number, skips an empty one, and leaves the contract itself out of the search. The key "AATC05AC
 * " plus the number holds that number while the check runs.
 */
#include "data/uDataTecNumeroContrato.h"

#include "host/TravaExecucao.h"
#include "host/Udmglobal.h"
#include "host/data/Dataset.h"
#include "host/data/Field.h"

#include <QVariant>

void ExigeNumeroContratoLivre(const QString& numeroDigitado, int contrato)
{
    // Both sides are compared trimmed, so " 12 " collides with a stored "12".
    const QString numero = numeroDigitado.trimmed();
    if (numero.isEmpty())
        return;
    host::ExigeValorLivre(
        *dmGlobal->IBTransaction1, "AATC05AC " + numero, "Aviso: operação abortada.\rNúmero do Contrato " + numero,
        "select first 1 ACCODIGO from AATC05AC where trim(ACNUMEROCONTRATO) = :NUMERO and ACCODIGO <> :ACCODIGO",
        {{"NUMERO", numero}, {"ACCODIGO", contrato}}, "Aviso: operação abortada.\rNúmero do Contrato já cadastrado!");
}

void ExigeNumeroContratoLivre(const host::data::Dataset& contrato)
{
    const host::data::Field& numero = *contrato.fieldByName("ACNUMEROCONTRATO");
    if (contrato.state() == host::data::DatasetState::Insert ||
        numero.asString().trimmed() != numero.oldValue().toString().trimmed())
        ExigeNumeroContratoLivre(numero.asString(), contrato.fieldByName("ACCODIGO")->asInteger());
}
