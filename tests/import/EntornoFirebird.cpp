// The embedded Firebird engine of this test program gets a lock and temporary
// folder of its own before the first attach: the default, /tmp/firebird, is shared
// with every other program and user of the machine.
#include "import/sae/ApiFirebird.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class EntornoFirebird : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/valtemora-fb-XXXXXX"));
        ASSERT_TRUE(dir_->isValid());
        ASSERT_TRUE(QDir().mkpath(dir_->filePath(QStringLiteral("lock"))));
        ASSERT_TRUE(QDir().mkpath(dir_->filePath(QStringLiteral("tmp"))));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir_->filePath(QStringLiteral("lock"))));
        qputenv("FIREBIRD_TMP", QFile::encodeName(dir_->filePath(QStringLiteral("tmp"))));
    }
    void TearDown() override {
        // Stop the engine before its folders go.
        SAE::detalle::Estado e;
        Firebird::IProvider* p = SAE::detalle::Maestro()->getDispatcher();
        p->shutdown(&e, 0, fb_shutrsn_app_stopped);
        p->release();
        dir_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

::testing::Environment* const entorno = ::testing::AddGlobalTestEnvironment(new EntornoFirebird);

}  // namespace
