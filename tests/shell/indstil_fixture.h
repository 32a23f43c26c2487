#pragma once

// The settings dialog over a throw-away user: settings and data below a temporary folder, the
// layouts folder made, passwords kept in memory instead of the user's key store.

#include <QDir>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

#include "common/fixture.h"
#include "foundation/tables.h"
#include "platform/reg_ini.h"
#include "shell/forms/frm_indstil.h"
#include "platform/settings.h"

namespace kvist::test {

class IndstilDialogTest : public ::testing::Test {
protected:
    TempEnvironment env;
    THukommelsesLager lager;
    std::unique_ptr<TfrmIndstil> dlg;

    void SetUp() override {
        FrigivRegIni();
        globals().DataMappe = env.dataFolder();
        // The program folder's shipped files (the currency table among them).
        globals().ProgramMappe = QStringLiteral(KVIST_RESOURCES "/");
        globals().FormularMappe = env.dataFolder() + "Formularer/";
        QDir().mkpath(globals().FormularMappe);
    }
    void TearDown() override {
        dlg.reset();
        FrigivRegIni();
        globals().DataMappe.clear();
        globals().ProgramMappe.clear();
        globals().FormularMappe.clear();
    }

    template <typename T> T* kontrol(const char* navn) {
        T* w = dlg->findChild<T*>(QString::fromLatin1(navn));
        EXPECT_NE(w, nullptr) << navn;
        return w;
    }
};

} // namespace kvist::test
