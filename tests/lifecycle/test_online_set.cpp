// The online login and the webshop check over an open set: the password is held in memory while
// the set is open, never stored; the company link is stored in the set; without the online library
// nothing is written.
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/online_standin.h"
#include "exchange/forms/frm_online.h"
#include "foundation/message_box.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/forms/online_set.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"

namespace {

// Every file below a folder with its bytes.
std::map<QString, QByteArray> onlineSetFiler(const QString& rod) {
    // The map is keyed by the path as the iterator gives it, so comparing two maps with == covers
    // the whole tree: an added, removed or changed file makes them differ. Hidden files are asked
    // for explicitly, since QDir::Files alone leaves them out.
    std::map<QString, QByteArray> ud;
    QDirIterator it(rod, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        ud[f] = kvist::test::laesFil(f);
    }
    return ud;
}

// Puts the test's answerer in place for one test.
struct OnlineSetSvarer {
    // The member order matters: svarer is declared before foerSvarer, so it is already constructed
    // when its address is handed over here. The destructor body puts the former answerer back
    // before svarer is destroyed.
    OnlineSetSvarer() : foerSvarer(kvist::SaetBeskedSvarer(&svarer)) {}
    ~OnlineSetSvarer() { kvist::SaetBeskedSvarer(foerSvarer); }
    kvist::ScriptetSvarer svarer;
    kvist::BeskedSvarer* foerSvarer;
};

// Gives the set its folder under the data folder, then writes the company name to it. Webshop is
// set in memory only. The first test calls this a second time to fill the same set again after it
// has been cleared.
void onlineSaet(kvist::TRegnskab& r, const kvist::test::TempEnvironment& env) {
    r.Egenskaber.Sti = env.dataFolder() + QStringLiteral("1/");
    QDir().mkpath(r.Egenskaber.Sti);
    r.Egenskaber.SkrivRegnskabVaerdi(QStringLiteral("Firmanavn"), QStringLiteral("Kvist Test"));
    r.Egenskaber.Webshop = true;
}

} // namespace

TEST(OnlineSetTest, ThePasswordLivesInTheOpenSetOnly) {
    kvist::test::TempEnvironment env;
    OnlineSetSvarer s;
    kvist::TRegnskab r;
    onlineSaet(r, env);

    {
        // The answerer must stand before VisOnlineLogin is called, because the modal dialog is
        // driven from inside that call. Windows of other types are left alone.
        kvist::test::ModalSvarer login([&](QWidget* w) {
            auto* d = qobject_cast<kvist::TfrmNorvaneOnlineLogin*>(w);
            if (!d) return;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Angiv password"));
            // Keys are sent to the focus widget, and QApplication::focusWidget() is null until a
            // window of the application has the focus, so the dialog must be active first.
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ejer@firma.dk"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // no password yet: told, stays open
            EXPECT_TRUE(d->isVisible());
            // The first Return leaves the focus in the e-mail field, so one Tab reaches the
            // password.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hemmelig"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_TRUE(kvist::VisOnlineLogin(r, nullptr));
    }
    // Comparing the whole list also proves that the second Return, with both fields filled, gave
    // no message.
    EXPECT_EQ(s.svarer.beskeder(),
              QStringList{QStringLiteral(
                  "Du har indtastet en forkert e-mail adresse eller password til Norvane Online. "
                  "Forsøg igen eller vælg \"Glemt password\", under \"Egenskaber for regnskab\".")});
    EXPECT_EQ(r.Egenskaber.Username, QStringLiteral("ejer@firma.dk"));
    EXPECT_EQ(r.Egenskaber.LaesRegnskabVaerdi(QStringLiteral("Username")), QStringLiteral("ejer@firma.dk"));
    EXPECT_EQ(r.WebshopAdgangskode, QStringLiteral("hemmelig"));
    // The search starts at the root of the environment, not at the set's folder, so a password
    // written beside the set is found too.
    for (const auto& [fil, indhold] : onlineSetFiler(env.root()))
        EXPECT_FALSE(indhold.contains("hemmelig")) << fil.toStdString();

    // The set closes and opens again: the login and the company link are the set's, the password
    // is gone and nothing brings it back.
    kvist::RydRegnskabsvisning(r);
    EXPECT_TRUE(r.WebshopAdgangskode.isEmpty());
    onlineSaet(r, env);
    // The e-mail is read back from the stored value, which shows that it outlived the clearing.
    // With NOGuid stored as well, the check has its company and needs no picker.
    r.Egenskaber.Username = r.Egenskaber.LaesRegnskabVaerdi(QStringLiteral("Username"));
    r.Egenskaber.SkrivRegnskabVaerdi(QStringLiteral("NOGuid"), QStringLiteral("{B}"));

    // The webshop check asks nothing and sends the sync request without a password.
    kvist::test::TOnlineStandin standin;
    standin.Script(QStringLiteral("sync|1|KVAMBORG"));
    {
        // Closing the window after the failure lets the modal call return, so the test fails
        // instead of hanging. The block ends this answerer before the login is opened again below.
        kvist::test::ModalSvarer ingen([&](QWidget* w) {
            ADD_FAILURE() << "a window opened: " << w->metaObject()->className();
            w->close();
        });
        EXPECT_TRUE(kvist::CheckWebshopReady(r, true, nullptr, *standin.bib));
    }
    EXPECT_TRUE(standin.Log().contains(QStringLiteral("NOCF5IntegrationService_SetCompanyId|h1|{B}")));
    EXPECT_TRUE(standin.Log({QStringLiteral("NOCWebServiceUserinfo_SetPassword")}).isEmpty());

    // The login opened again ("Ændre...") shows the e-mail and an empty password; Esc keeps nothing.
    QString email, forudfyldt;
    // The field texts are copied out while the dialog is open and compared after it has closed.
    // The e-mail comparison also proves that this ran: forudfyldt starts out empty and would match
    // even if no login had appeared.
    kvist::test::ModalSvarer igen([&](QWidget* w) {
        auto* d = qobject_cast<kvist::TfrmNorvaneOnlineLogin*>(w);
        if (!d) return;
        email = d->findChild<QLineEdit*>(QStringLiteral("txtEmail"))->text();
        forudfyldt = d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_FALSE(kvist::VisOnlineLogin(r, nullptr));
    EXPECT_EQ(email, QStringLiteral("ejer@firma.dk"));
    EXPECT_EQ(forudfyldt, QString());
    EXPECT_TRUE(r.WebshopAdgangskode.isEmpty());
}

TEST(OnlineSetTest, WithoutTheLibraryNothingIsWritten) {
    kvist::test::TempEnvironment env;
    OnlineSetSvarer s;
    kvist::TRegnskab r;
    onlineSaet(r, env);

    // No library exists at this path, so loading fails.
    const kvist::TOnlineBibliotek mangler(QStringLiteral("/ingen/mappe/libNOComm.so"));
    // Taken after onlineSaet, so the files from the setup are part of the comparison.
    const std::map<QString, QByteArray> foer = onlineSetFiler(env.root());
    kvist::test::ModalSvarer ingen([&](QWidget* w) {
        ADD_FAILURE() << "a window opened: " << w->metaObject()->className();
        w->close();
    });
    for (bool sending : {true, false})
        EXPECT_FALSE(kvist::CheckWebshopReady(r, sending, nullptr, mangler));
    // One message for each value of sending makes two. ASSERT stops the test here if the count is
    // wrong, before the list is indexed.
    ASSERT_EQ(s.svarer.beskeder().size(), 2);
    EXPECT_TRUE(s.svarer.beskeder()[0].contains(QStringLiteral("Intet er ændret.")));
    EXPECT_EQ(onlineSetFiler(env.root()), foer);
}

TEST(OnlineSetTest, ThePickedCompanyIsStoredInTheSet) {
    kvist::test::TempEnvironment env;
    OnlineSetSvarer s;
    kvist::TRegnskab r;
    onlineSaet(r, env);
    r.Egenskaber.Username = QStringLiteral("ejer@firma.dk");
    kvist::test::TOnlineStandin standin;
    // Two companies are scripted so that the choice shows: Down moves from Alfa ApS to Beta A/S,
    // and 22222222 and {B} must end up in the set. Storing the first row regardless would give
    // 11111111 and {A}.
    for (const char* k :
         {"company|11111111|Alfa ApS|{A}", "company|22222222|Beta A/S|{B}", "sync|1|KVAMBORG"})
        standin.Script(QString::fromLatin1(k));

    kvist::test::ModalSvarer valg([&](QWidget* w) {
        auto* d = qobject_cast<kvist::TfrmNOCommSelectCompany*>(w);
        if (!d) return;
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(kvist::CheckWebshopReady(r, true, nullptr, *standin.bib));
    // The picker is the only window expected: the missing password opens no login.
    EXPECT_EQ(valg.vist, QStringList{QStringLiteral("kvist::TfrmNOCommSelectCompany")});
    EXPECT_EQ(r.Egenskaber.SE, QStringLiteral("22222222"));
    EXPECT_EQ(r.Egenskaber.LaesRegnskabVaerdi(QStringLiteral("SE")), QStringLiteral("22222222"));
    EXPECT_EQ(r.Egenskaber.LaesRegnskabVaerdi(QStringLiteral("NOGuid")), QStringLiteral("{B}"));
    EXPECT_TRUE(standin.Log().contains(QStringLiteral("NOCF5IntegrationService_SetCompanyId|h2|{B}")));
    EXPECT_TRUE(s.svarer.beskeder().isEmpty());

    // Linked once: the next check asks nothing and goes straight to the sync request.
    standin.Script(QStringLiteral("reset"));
    // Only the sync answer is scripted again, not the companies. The picker's answerer is still in
    // place and would quietly answer a second picker, so the log is what shows that no company
    // list was fetched.
    standin.Script(QStringLiteral("sync|1|KVAMBORG"));
    EXPECT_TRUE(kvist::CheckWebshopReady(r, false, nullptr, *standin.bib));
    EXPECT_TRUE(standin.Log({QStringLiteral("CGetRelatedCustomersOrgNo")}).isEmpty());
}
