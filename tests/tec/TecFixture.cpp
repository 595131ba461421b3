/*
 * Builds the test databases and the fixture around them. Two template files are made once per run:
 * the host schema alone, and a copy in which creating and freeing dmTec once upgrades the module's
 * tables. Each test copies one template to a unique file, points sCaminhoSistema at its own folder
 * and opens TdmGlobal on the copy; TearDown undoes these and deletes the copy.
 */
#include "tests/tec/TecFixture.h"

#include "host/PilvCpr70.h"
#include "host/HostLog.h"
#include "host/Udatamod.h"
#include "host/Udmglobal.h"
#include "host/db/Database.h"
#include "host/schema/HostSchema.h"
#include "tests/support/HostDatabase.h"
#include "tests/support/TestDatabase.h"

#include <QFile>

namespace tectest {

QString hostTemplateDatabase()
{
    return testsupport::templateDatabase("tec-host", [](host::db::Transaction& tr) { host::createHostSchema(tr); });
}

QString templateDatabase()
{
    // The lambda runs only on the first call, when the static is initialised, so every later call
    // returns the same file.
    static const QString path = [] {
        const QString file = testsupport::uniqueFile("tec-upgraded", ".fdb");
        QFile::remove(file);
        QFile::copy(hostTemplateDatabase(), file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QTemporaryDir folder;
        // The folder lives only inside the lambda, so the global is cleared again once dmTec has
        // been freed.
        sCaminhoSistema = folder.path();
        {
            // The inner scope destroys TdmGlobal before the path is returned, so the template is
            // closed before tests copy it.
            TdmGlobal global(file);
            dmTec.create(nullptr);   // the creation handler brings the module's tables up to date
            dmTec.free();
        }
        sCaminhoSistema.clear();
        return file;
    }();
    return path;
}

void TecTest::SetUp()
{
    openHost();
}

void TecTest::TearDown()
{
    // dmTec is freed before the TdmGlobal it was created beside is reset.
    dmTec.free();
    global.reset();
    sCaminhoSistema.clear();
    bDetectarErroSQL = false;
    sCodigoExcluido.clear();
    QFile::remove(dbPath);
}

void TecTest::openHost()
{
    dbPath = testsupport::uniqueFile("tec", ".fdb");
    QFile::remove(dbPath);
    ASSERT_TRUE(QFile::copy(upgradedTemplate() ? templateDatabase() : hostTemplateDatabase(), dbPath));
    QFile::setPermissions(dbPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sCaminhoSistema = systemFolder.path();
    global = std::make_unique<TdmGlobal>(dbPath);
    host::clearHookCalls();
    host::clearLogTrace();
}

TdmTec& TecTest::createTec()
{
    return *dmTec.create(nullptr);
}

void TecTest::exec(const QString& sql)
{
    host::db::executeSql(*global->IBTransaction1, sql, {});
    // commitRetaining makes the change visible to other attachments while keeping IBTransaction1
    // open for later calls.
    global->IBTransaction1->commitRetaining();
}

QVariant TecTest::one(const QString& sql)
{
    return host::db::selectValue(*global->IBTransaction1, sql, {});
}

int TecTest::linhasGravadas(const QString& tabela, const QString& condicao)
{
    // A separate connection sees only committed rows, not uncommitted work in IBTransaction1.
    host::db::Connection outra;
    outra.open({dbPath});
    host::db::Transaction transacao(outra);
    return host::db::selectValue(transacao, "select count(*) from " + tabela + " where " + condicao).toInt();
}

}  // namespace tectest
