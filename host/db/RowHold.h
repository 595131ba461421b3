#pragma once
// Holding rows for the rest of the transaction: each row is updated to
// itself, so another desk writing or holding it meets the engine's lock
// error at once (transactions never wait), and whoever reads after holding
// reads what the last holder committed. The hold lasts until the
// transaction commits or rolls back; a retaining commit lets it go too.

#include "host/db/Database.h"

#include <QString>
#include <QStringView>

#include <exception>
#include <functional>
#include <optional>

namespace host::db {

// True when a database error says a row is held by another transaction (a
// lock conflict, or a key that another transaction has just written).
bool isRowConflict(const std::exception& error);
// The same of a caught failure (false for one that is no std::exception).
bool isRowConflict(const std::exception_ptr& error);

// A row numbered by the highest stored + 1 meets, while another desk's row is
// written and not yet committed, that row's number. `tentativa(salto)` writes
// the row `salto` numbers further on: called with 0, then again one further
// while the write fails on a row held so, up to 50 past.
void pastRowsInFlight(const std::function<void(int salto)>& tentativa);
// An insert numbering its row by the highest stored + 1 + :SALTO (left out
// of `params`), so tried.
void executeNumbered(Transaction& tr, const QString& sql, QVariantMap params);

// What a hold took.
class RowsHeld {
public:
    RowsHeld() = default;
    explicit RowsHeld(AffectedRows rows) : rows_(std::move(rows)) {}
    // Another transaction holds one of the rows: this one holds none.
    bool elsewhere() const { return !rows_; }
    // Exactly one row is held (the count is asked of the engine here).
    bool one() const { return rows_ && int(*rows_) == 1; }
    // No row has the key: none is stored (the count is asked here).
    bool none() const { return rows_ && int(*rows_) == 0; }

private:
    std::optional<AffectedRows> rows_;
};

// Holds the rows of `table` whose key columns equal the values given (each
// bound under its column's name), `condition` added when not empty, by
// setting `column` (the first key column when empty) to itself. An error
// other than a conflict goes on.
RowsHeld holdRows(Transaction& tr, QStringView table, NamedParams key, const QString& condition = {},
                  QStringView column = {});

// How long holdRowsOnceFree waits for another transaction to let the rows go.
constexpr int kRowWaitMilliseconds = 3000;

// holdRows, tried again while another transaction holds the rows, until it
// ends: what it committed (a row deleted, a value changed) or undid is what
// this hold then meets. Still held after kRowWaitMilliseconds: elsewhere().
// A hold that meets no other transaction costs what holdRows costs.
RowsHeld holdRowsOnceFree(Transaction& tr, QStringView table, NamedParams key, const QString& condition = {},
                          QStringView column = {});

}  // namespace host::db
