#pragma once
// Another desk on the same database: the rows a statement writes stay
// written and uncommitted while it lives, rolled back when it goes.

#include "host/db/Database.h"

#include <QString>

#include <memory>

namespace testsupport {

class OutraMesa {
public:
    OutraMesa(const QString& banco, const QString& sql)
    {
        conexao_.open({banco});
        emCurso_ = std::make_unique<host::db::Transaction>(conexao_);
        host::db::executeSql(*emCurso_, sql);
    }

private:
    host::db::Connection conexao_;
    std::unique_ptr<host::db::Transaction> emCurso_;
};

}  // namespace testsupport
