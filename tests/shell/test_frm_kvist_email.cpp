// The main window's "E-mail..." on the documents page: a document's own address comes first, else
// its card's; a document whose account no card holds adds nothing.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "exchange/forms/frm_email.h"
#include "exchange/mail.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// Runs the main window's e-mail action over three marked documents and checks which addresses
// reach the mail program. The fixture writes a set whose documents, extra document texts and one
// card are tied together by document id and account number, and puts a recording script in place
// of the desktop's mail command. The test then drives the window by keys, answers the question and
// the dialog from prepared handlers, and compares the script's log with the expected arguments.
TFakturaRec emailBilag(qint32 nr, qint32 id, quint32 konto) {
    TFakturaRec r;
    r.Fakturanr = nr;
    r.Id = id;
    r.Brutto = r.Saldo = 50000;
    r.Kurs = 100;
    r.Valuta = QStringLiteral("DKK");
    r.Dato = 45700;
    r.Forfald = 45714;
    r.Konto = konto;
    return r;
}

class FrmKvistEmailTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // The call hands back the earlier setting, which TearDown puts back so that later tests in
        // the process are unaffected.
        m_program = SaetMailProgram(QString());
        m_sti = qgetenv("PATH");
        // The script ends each argument with a NUL byte, so a subject or body containing spaces or
        // line breaks would still come back from the log as one argument.
        const QString prg = env.writeFile("bin/xdg-email", "#!/bin/sh\nprintf '%s\\0' \"$@\" >> \"" +
                                                               (env.root() + "kald.log").toUtf8() + "\"\n");
        QFile::setPermissions(prg, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // PATH holds this one folder only, so an installed xdg-email can't be found; the script
        // itself still runs because its interpreter is named by absolute path.
        qputenv("PATH", QFile::encodeName(env.root() + "bin"));
        const QString mappe = lavRegnskab(QStringLiteral("Mailfirma"));
        const auto relativ = [&](const QString& navn) { return QDir(env.root()).relativeFilePath(mappe + navn); };
        QByteArray s;
        // Ids 3 and 4 share account 100001, which the card below holds in field 19; id 5 is on
        // 100009, which no card has. The ids are the keys of the lines in fakturastr_s.dat.
        for (const TFakturaRec& r : {emailBilag(1001, 3, 100001), emailBilag(1002, 4, 100001), emailBilag(0, 5, 100009)})
            s += r.tilBytes();
        env.writeFile(relativ("fakturaer_s.dat"), s);
        env.writeFile(relativ("fakturastr_s.dat"),
                      "3=Kunden\r\n4=Kunden,,,,,,,,,,,,,,,,,egen@kunde.dk\r\n5=\"Uden kort\"\r\n");
        env.writeFile(relativ("kartotek.dat"),
                      TekstfilBytes({test::Kortpost({{0, "7"}, {1, "Kunden A/S"}, {8, "kunde@kunden.dk"}, {19, "100001"}})}));
        startMedSaet1();
    }
    void TearDown() override {
        SaetMailProgram(m_program);
        qputenv("PATH", m_sti);
        HovedvindueTest::TearDown();
    }

    QString m_program;
    QByteArray m_sti;
};

} // namespace

TEST_F(FrmKvistEmailTest, MarkedDocumentsAreMailedToTheirOwnOrTheirCardsAddress) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    QAction* email = handling("actEmail");
    ASSERT_NE(email, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return email->isEnabled() && email->isVisible(); }, 2000));

    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    // Both the answer and the dialog handler must be in place before the trigger, since the
    // question and the dialog come up while it runs.
    svar.svar(IDYES); // send to the two
    QString til;
    test::ModalSvarer vindue([&](QWidget* w) {
        auto* d = qobject_cast<TfrmEmail*>(w);
        if (!d) return;
        til = d->txtTil->text();
        d->txtEmne->setText("Nyhed");
        d->memTekst->setPlainText("Hej");
        d->findChild<QAction*>("actSend")->trigger();
    });
    email->trigger();
    EXPECT_EQ(til, "[2 modtagere]");
    ASSERT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].tekst, QString::fromUtf8("Ønsker du at sende e-mail til de 2 markerede modtagere?"));
    // Three documents are marked but two addresses result: id 3 has none of its own and takes the
    // card's, id 4 uses its own, and id 5 adds nothing.
    EXPECT_EQ(QString::fromUtf8(test::laesFil(env.root() + "kald.log")).split(QChar(0), Qt::SkipEmptyParts),
              (QStringList{"--utf8", "--subject", "Nyhed", "--body", "Hej", "--bcc", "kunde@kunden.dk", "--bcc",
                           "egen@kunde.dk"}));
    lukUdenAtGemme();
}
