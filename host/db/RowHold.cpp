/*
 * Holds rows by updating them to themselves and retries work that meets another transaction's row.
 * isRowConflict sorts a caught engine error by its GDS code. pastRowsInFlight reruns a write with
 * a growing offset while that test says the failure was such a conflict. holdRows turns a conflict
 * on its self-update into an empty RowsHeld. holdRowsOnceFree repeats holdRows until the hold is
 * taken or the wait ends.
 */
#include "host/db/RowHold.h"

#include <chrono>
#include <thread>

namespace host::db {

bool isRowConflict(const std::exception& error)
{
    // An exception that is not a DbError carries no GDS code, so it never counts as a conflict.
    const auto* banco = dynamic_cast<const DbError*>(&error);
    if (!banco)
        return false;
    switch (banco->gdsCode()) {
    case 335544345:   // lock conflict on no wait transaction
    case 335544336:   // deadlock
    case 335544451:   // update conflicts with concurrent update
    case 335544665:   // violation of PRIMARY or UNIQUE KEY constraint
    case 335544349:   // attempt to store duplicate value in unique index
        return true;
    default:
        return false;
    }
}

bool isRowConflict(const std::exception_ptr& error)
{
    try {
        // Rethrowing is how the exception behind an exception_ptr is reached, so the
        // std::exception overload can inspect it.
        std::rethrow_exception(error);
    } catch (const std::exception& erro) {
        return isRowConflict(erro);
    } catch (...) {
        return false;
    }
}

void pastRowsInFlight(const std::function<void(int salto)>& tentativa)
{
    constexpr int kRowsInFlight = 50;
    // salto runs from 0 to 50, so there are at most 51 tries; a conflict on the try with salto 50
    // is rethrown, as is any other error on any try.
    for (int salto = 0;; ++salto) {
        try {
            tentativa(salto);
            return;
        } catch (const std::exception& erro) {
            if (salto == kRowsInFlight || !isRowConflict(erro))
                throw;
        }
    }
}

void executeNumbered(Transaction& tr, const QString& sql, QVariantMap params)
{
    pastRowsInFlight([&](int salto) {
        // params is captured by reference, so each try overwrites SALTO in the same map before the
        // statement runs: 0, then 1, 2, and so on.
        params.insert(QStringLiteral("SALTO"), salto);
        executeSql(tr, sql, params);
    });
}

RowsHeld holdRows(Transaction& tr, QStringView table, NamedParams key, const QString& condition, QStringView column)
{
    // For table "T", key {ID: 5}, condition "X > 0" and an empty column, the statement becomes
    // "update T set ID = ID where ID = :ID and X > 0".
    const QString set = column.isEmpty() ? key.begin()->first.toString() : column.toString();
    QString sql = QStringLiteral("update ");
    sql.append(table).append(QLatin1String(" set ")).append(set).append(QLatin1String(" = ")).append(set);
    QLatin1String juncao(" where ");
    for (const auto& par : key) {
        const QString coluna = par.first.toString();
        sql.append(juncao).append(coluna).append(QLatin1String(" = :")).append(coluna);
        // The first key column is joined with " where " and every later one with " and ".
        juncao = QLatin1String(" and ");
    }
    // With no key columns, juncao is still " where ", so the condition opens the WHERE clause.
    if (!condition.isEmpty())
        sql.append(juncao).append(condition);
    try {
        return RowsHeld(executeSql(tr, sql, key));
    } catch (const DbError& erro) {
        if (!isRowConflict(erro))
            throw;
        // A default RowsHeld has no count, so elsewhere() is true and one() and none() are false.
        return {};
    }
}

RowsHeld holdRowsOnceFree(Transaction& tr, QStringView table, NamedParams key, const QString& condition,
                          QStringView column)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(kRowWaitMilliseconds);
    for (;;) {
        RowsHeld held = holdRows(tr, table, key, condition, column);
        // The loop ends on the first result that is not a conflict, or when the deadline passes;
        // in that case the last result is returned even if it is still elsewhere().
        if (!held.elsewhere() || Clock::now() >= limit)
            return held;
        // With 50 ms between tries, a 3000 ms limit allows about 60 tries.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace host::db
