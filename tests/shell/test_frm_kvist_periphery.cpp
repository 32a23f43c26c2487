// The main window's outer duties, driven as a user does: the news page (fallback, a local news
// server, F5, Ctrl+O past the browser, the start page), closing and the layout it leaves for the
// next start, idle saving, help, the calculator, the error list's key and the date-picker keys.
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <string>

#include "cases_calendar/calendar_list.h"
#include "foundation/paths.h"
#include "common/dialog_svarer.h"
#include "lifecycle/forms/frm_aabn.h"
#include "common/fixture.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/reminder_program.h"
#include "foundation/app_info.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "ledger/forms/reconciliation_panel.h"
#include "ledger/posting_files.h"
#include "documents/forms/documents_page.h"
#include "platform/gui/date_key.h"
#include "cards_items/forms/card_page.h"
#include "shell/forms/news_page.h"
#include "shell/news_page_load.h"
#include "shell/launchers.h"
#include "shell/program_version.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// Reads a file of the tests' data folder.
QByteArray testdata(const char* navn) {
    QFile f(QStringLiteral(KVIST_TEST_DATA "/") + QString::fromLatin1(navn));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << navn;
    return f.readAll();
}

// A news server on the loopback address, over TLS with the tests' own certificate for 127.0.0.1:
// answers every request with one page and notes the request lines. While it lives, this test
// program trusts that certificate; the program itself trusts only the system's authorities.
class Nyhedsserver {
public:
    // betroet false: the certificate is not trusted, as a stranger's would not be.
    explicit Nyhedsserver(QByteArray side, int status = 200, bool betroet = true)
        : m_side(std::move(side)), m_status(status) {
        const QSslCertificate certifikat(testdata("tls/nyhedsserver.crt"), QSsl::Pem);
        const QSslKey noegle(testdata("tls/nyhedsserver.key"), QSsl::Rsa, QSsl::Pem);
        EXPECT_FALSE(certifikat.isNull());
        EXPECT_FALSE(noegle.isNull());
        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(certifikat);
        server.setPrivateKey(noegle);
        server.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(server);
        m_klient = QSslConfiguration::defaultConfiguration();
        QSslConfiguration klient = m_klient;
        if (betroet) klient.addCaCertificate(certifikat);
        QSslConfiguration::setDefaultConfiguration(klient);

        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        m_port = m_server.serverPort();
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                auto* modtaget = new QByteArray;
                const auto laes = [this, s, modtaget] {
                    *modtaget += s->readAll();
                    if (!modtaget->contains("\r\n\r\n")) return;
                    anmodninger << QString::fromLatin1(modtaget->left(modtaget->indexOf("\r\n")));
                    modtaget->clear();
                    s->write(QByteArray("HTTP/1.1 ") + QByteArray::number(m_status) +
                             " Svar\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                             QByteArray::number(m_side.size()) + "\r\nConnection: close\r\n\r\n" + m_side);
                    s->disconnectFromHost();
                };
                QObject::connect(s, &QTcpSocket::readyRead, s, laes);
                QObject::connect(s, &QTcpSocket::disconnected, s, [s, modtaget] {
                    delete modtaget;
                    s->deleteLater();
                });
                if (s->bytesAvailable() > 0) laes();
            }
        });
    }
    ~Nyhedsserver() { QSslConfiguration::setDefaultConfiguration(m_klient); }
    // Stops listening: the address then answers nothing, as without a network.
    void luk() { m_server.close(); }
    QString adresse() const {
        return QStringLiteral("https://127.0.0.1:%1/glimtvis.asp").arg(m_port);
    }
    // The same server without TLS: never asked.
    QString httpAdresse() const {
        return QStringLiteral("http://127.0.0.1:%1/glimtvis.asp").arg(m_port);
    }
    QStringList anmodninger;

private:
    QSslServer m_server;
    QSslConfiguration m_klient;
    quint16 m_port = 0;
    QByteArray m_side;
    int m_status;
};

const QByteArray kNyheder =
    "<html><head><title>Norvane Glimtvis</title></head><body><p>Nyt i Kvistborg</p></body></html>";

class PeriferiTest : public test::HovedvindueTest {
protected:
    bool aabn(const std::function<void(TRegIni&)>& indstil = {}) {
        if (m_mappe.isEmpty()) m_mappe = lavRegnskab(QStringLiteral("Periferi ApS"));
        startMedSaet1();
        if (indstil) {
            indstil(RegIni());
            RegIni().sync();
        }
        m_installeret.reset();
        m_svarer = std::make_unique<ScriptetSvarer>();
        m_installeret = std::make_unique<InstalleretSvarer>(*m_svarer);
        return visVindue();
    }
    void TearDown() override {
        window.reset();
        m_installeret.reset();
        HovedvindueTest::TearDown();
    }
    TGlimtvisside* side() { return window->Glimtvisside(); }
    // Shows the news page and waits until its navigation ended.
    void visNyheder() {
        QSignalSpy faerdig(side(), &TGlimtvisside::indlaest);
        window->VisSide(0, true);
        EXPECT_TRUE(faerdig.wait(10000));
    }
    QString info() { return window->findChild<QLabel*>("lblInfo")->text(); }
    QSettings indstillinger() { return QSettings(env.settingsFile(), QSettings::IniFormat); }

    QString m_mappe;
    std::unique_ptr<ScriptetSvarer> m_svarer;
    std::unique_ptr<InstalleretSvarer> m_installeret;
};

} // namespace

// ---- The news page ---------------------------------------------------------------------------------

TEST_F(PeriferiTest, WithoutTheNewsTheProgramStartsOnTheFallbackPage) {
    // Not loaded today: the program starts on the news page, whose address is not set.
    ASSERT_TRUE(aabn([](TRegIni& reg) { reg.writeInteger("Start", "GlimtvisVist", 40000); }));
    EXPECT_EQ(window->AktivSide(), 0);
    for (int i = 0; i < 500 && !side()->ViserReserveside(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(side()->ViserReserveside());
    EXPECT_EQ(side()->Browser()->documentTitle(), QStringLiteral("Kvistborg - nyheder ikke tilgængelige"));
    EXPECT_TRUE(side()->Browser()->toPlainText().contains(QStringLiteral("Nyhedssiden kunne ikke hentes")));
    // The way to the other pages it names is there, whether the pages are buttons or tabs: the
    // menu "Vindue" holds every page, and Ctrl+1 shows the journal.
    const QString tekst = side()->Browser()->toPlainText().simplified();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Vælg en anden side i menuen Vindue, eller tryk Ctrl+1 for at gå til "
                                              "kassekladden."))) << tekst.toStdString();
    QMenu* vindue = nullptr;
    for (QMenu* m : window->menuBar()->findChildren<QMenu*>())
        if (m->title().remove(QLatin1Char('&')) == QStringLiteral("Vindue")) vindue = m;
    ASSERT_NE(vindue, nullptr);
    int sider = 0;
    for (QAction* a : vindue->actions())
        if (a->data().isValid() && a->isEnabled()) ++sider;
    EXPECT_EQ(sider, TfrmKvist::AntalSider);
    EXPECT_EQ(info(), QString());
    EXPECT_EQ(side()->Indlaest(), 0.0);
    RegIni().sync();
    EXPECT_EQ(indstillinger().value("Start/GlimtvisVist").toString(), QStringLiteral("40000"));
}

TEST_F(PeriferiTest, ALocalNewsServerGivesThePageWithTheQueryAndRecordsTheDay) {
    Nyhedsserver server(kNyheder);
    ASSERT_TRUE(aabn([&](TRegIni& reg) {
        reg.writeString("Start", "GlimtvisAdresse", server.adresse());
    }));
    RegIni().writeInteger("Start", "GlimtvisVist", 40000);
    visNyheder();
    ASSERT_EQ(server.anmodninger.size(), 1);
    EXPECT_EQ(server.anmodninger.front(),
              QStringLiteral("GET /glimtvis.asp?productNo=KVB.PRO&ver=%1 HTTP/1.1")
                  .arg(FuldProgramVersion(programVersion())));
    EXPECT_FALSE(side()->ViserReserveside());
    EXPECT_TRUE(side()->Browser()->toPlainText().contains(QStringLiteral("Nyt i Kvistborg")));
    EXPECT_GT(side()->Indlaest(), 0.0);
    EXPECT_TRUE(info().startsWith(QStringLiteral("Norvane Glimtvis er sidst indlæst ")))
        << info().toStdString();
    RegIni().sync();
    EXPECT_EQ(indstillinger().value("Start/GlimtvisVist").toLongLong(), GlimtvisDagnummer(Now()));

    // F5 on the news page fetches it again, with a set open or without one.
    QSignalSpy faerdig(side(), &TGlimtvisside::indlaest);
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_TRUE(faerdig.wait(10000));
    EXPECT_EQ(server.anmodninger.size(), 2);
    ASSERT_TRUE(window->LukRegnskabIVindue());
    window->OpdaterHandlinger();
    EXPECT_TRUE(window->findChild<QAction*>("actOpdater")->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_TRUE(faerdig.wait(10000));
    EXPECT_EQ(server.anmodninger.size(), 3);
    // The journal's refresh needs the set.
    window->VisSide(1, true);
    window->OpdaterHandlinger();
    EXPECT_FALSE(window->findChild<QAction*>("actOpdater")->isEnabled());
}

TEST_F(PeriferiTest, AnythingButTheNewsShowsTheFallbackOnce) {
    enum class Vej { Tls, Http, Lukket, Ubetroet };
    struct Case {
        const char* navn;
        QByteArray side;
        int status;
        Vej vej;
        int anmodninger;
    };
    const Case cases[] = {
        {"error page", "<html><head><title>Fejl</title></head></html>", 200, Vej::Tls, 1},
        {"server error", kNyheder, 500, Vej::Tls, 1},
        {"the news page over plain http", kNyheder, 200, Vej::Http, 0},
        {"no network: nothing answers", kNyheder, 200, Vej::Lukket, 0},
        {"a certificate not trusted", kNyheder, 200, Vej::Ubetroet, 0},
    };
    for (const Case& c : cases) {
        Nyhedsserver server(c.side, c.status, c.vej != Vej::Ubetroet);
        if (c.vej == Vej::Lukket) server.luk();
        window.reset();
        FrigivRegIni();
        ASSERT_TRUE(aabn([&](TRegIni& reg) {
            reg.writeString("Start", "GlimtvisAdresse", c.vej == Vej::Http ? server.httpAdresse() : server.adresse());
            reg.writeInteger("Start", "GlimtvisVist", GlimtvisDagnummer(Now())); // starts on the journal
        })) << c.navn;
        RegIni().writeInteger("Start", "GlimtvisVist", 40000);
        visNyheder();
        QTest::qWait(50);
        EXPECT_TRUE(side()->ViserReserveside()) << c.navn;
        EXPECT_EQ(side()->Browser()->documentTitle(), QStringLiteral("Kvistborg - nyheder ikke tilgængelige"))
            << c.navn;
        EXPECT_EQ(server.anmodninger.size(), c.anmodninger) << c.navn;
        EXPECT_EQ(info(), QString()) << c.navn;
        RegIni().sync();
        EXPECT_EQ(indstillinger().value("Start/GlimtvisVist").toString(), QStringLiteral("40000")) << c.navn;
    }
}

TEST_F(PeriferiTest, TheStartPageFollowsTheOnceADayChoice) {
    struct Case {
        const char* navn;
        bool enGang;
        qint64 vist;
        int side;
    };
    const qint64 idag = GlimtvisDagnummer(Now());
    const Case cases[] = {
        {"once a day, seen today", true, idag, 1},
        {"once a day, seen yesterday", true, idag - 1, 0},
        {"every start", false, idag, 0},
    };
    for (const Case& c : cases) {
        window.reset();
        FrigivRegIni();
        ASSERT_TRUE(aabn([&](TRegIni& reg) {
            reg.writeBool("Start", "GlimtvisEnGang", c.enGang);
            reg.writeInteger("Start", "GlimtvisVist", c.vist);
        })) << c.navn;
        EXPECT_EQ(window->AktivSide(), c.side) << c.navn;
    }
}

TEST_F(PeriferiTest, CtrlOInTheNewsBrowserOpensTheStartDialog) {
    ASSERT_TRUE(aabn());
    std::vector<int> tilstande;
    TfrmKvist::SaetStartDialog([&](TfrmKvist&, int tilstand) {
        tilstande.push_back(tilstand);
        return false;
    });
    window->VisSide(0, true);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    side()->Browser()->setFocus();
    QTest::keyClick(side()->Browser(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(tilstande.empty());
    QTest::keyClick(side()->Browser(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(tilstande, std::vector<int>{AabnAabn});
}

// ---- Closing -----------------------------------------------------------------------------------------

TEST_F(PeriferiTest, ARefusedCloseWritesNothing) {
    ASSERT_TRUE(aabn());
    window->kladde().SaetCelle(KladdeKolTekst, 1, QStringLiteral("Husleje"));
    window->kladde().SaetAendret(true);
    QTest::keyClick(window.get(), Qt::Key_F7, Qt::AltModifier); // a view choice not yet written
    RegIni().sync();
    const QByteArray foer = test::laesFil(env.settingsFile());
    m_svarer->svar(IDCANCEL);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->RegnskabAabent());
    RegIni().sync();
    QFile efter(env.settingsFile());
    ASSERT_TRUE(efter.open(QIODevice::ReadOnly));
    EXPECT_EQ(efter.readAll(), foer);
    m_svarer->svar(IDNO);
}

TEST_F(PeriferiTest, ClosingWritesTheLayoutAndTheNextStartRestoresIt) {
    ASSERT_TRUE(aabn());
    window->findChild<QAction*>("actFaneblade")->trigger();
    QTest::keyClick(window.get(), Qt::Key_F7, Qt::AltModifier); // reconciliation panel off
    window->resize(760, 520); // within the test screen: a size larger than the screen is cut to it
    QTest::qWait(20);
    window->close();
    ASSERT_FALSE(window->RegnskabAabent());
    {
        QSettings s = indstillinger();
        EXPECT_EQ(s.value("Start/WindowState").toString(), "0");
        EXPECT_EQ(s.value("Start/Width").toString(), "760");
        EXPECT_EQ(s.value("Start/Height").toString(), "520");
        EXPECT_EQ(s.value("Start/Faneblade").toString(), "1");
        EXPECT_EQ(s.value("Start/Afstemningskonti").toString(), "0");
        EXPECT_EQ(s.value("Start/SidsteMappe").toString(), "1");
    }
    window.reset();
    ASSERT_TRUE(visVindue());
    EXPECT_EQ(window->size(), QSize(760, 520));
    EXPECT_TRUE(window->findChild<QAction*>("actFaneblade")->isChecked());
    EXPECT_TRUE(window->findChild<QTabBar*>("tabPage")->isVisible());
    EXPECT_FALSE(window->findChild<QAction*>("actAfstem")->isChecked());
    EXPECT_FALSE(window->Kassekladdeside()->AfstemPanel()->isVisible());
}

// The list pages' layout is written at closing, every value of it, and the next start puts it
// back: the card list's columns (a hidden one as 0), its group panel and data sheet; the items',
// cases' and activities' columns and panels; the documents' columns, the node last chosen and the
// expanded nodes of their tree as a bit mask.
TEST_F(PeriferiTest, TheListPagesLayoutIsWrittenAtClosingAndBackAtTheNextStart) {
    ASSERT_TRUE(aabn());
    window->resize(1200, 800);
    const auto liste = [&](const char* navn) { return window->findChild<QTreeView*>(navn); };
    const auto panel = [&](const char* navn) { return window->findChild<QWidget*>(navn); };
    for (const char* navn : {"lwKartotek", "lwVarer", "lwSager", "lwAktivitet", "lwFaktura"})
        ASSERT_NE(liste(navn), nullptr) << navn;

    liste("lwKartotek")->setColumnWidth(0, 151);
    liste("lwKartotek")->setColumnWidth(3, 0); // hidden by the user
    // As the dividers give them when the user drags them.
    GivPanelbredde(panel("panGrupper"), 201);
    GivPanelbredde(panel("srlDatablad"), 301);
    liste("lwVarer")->setColumnWidth(0, 88);
    window->VisSide(7, true);
    liste("lwSager")->setColumnWidth(1, 222);
    auto* sagsdeler = window->findChild<QSplitter*>("splSagerDeler");
    sagsdeler->setSizes({211, sagsdeler->width() - 211});
    window->VisSide(8, true);
    liste("lwAktivitet")->setColumnWidth(2, 133);
    auto* aktdeler = window->findChild<QSplitter*>("splAktivitet");
    aktdeler->setSizes({191, aktdeler->width() - 191});
    window->VisSide(5, true);
    auto* bilagsside = window->findChild<TBilagsside*>();
    ASSERT_NE(bilagsside, nullptr);
    bilagsside->VaelgKnude(7);
    liste("lwFaktura")->setColumnWidth(1, 177);
    // Open: "Debitorbilag" (node 0), "Fakturaer" (5) and "Ikke-betalte" (7) down to the node chosen,
    // and "Kreditorbilag" (19); the rest closed.
    auto* trae = window->findChild<QTreeWidget*>("trwFaktura");
    int i = 0;
    for (QTreeWidgetItemIterator it(trae); *it; ++it, ++i)
        (*it)->setExpanded(i == 0 || i == 5 || i == 7 || i == 19);
    window->VisSide(1, true);
    lukUdenAtGemme();
    {
        QSettings s = indstillinger();
        const std::map<std::string, QString> forventet = {
            {"Kartotek/Kol0", "151"},          {"Kartotek/Kol3", "0"},
            {"Kartotek/GrupperWidth", "201"},   {"Kartotek/DatabladWidth", "301"},
            {"Varer/Kol0", "88"},               {"Sager/SagsKol1", "222"},
            {"Sager/GrpSagerWidth", "211"},     {"Aktiviteter/Kol2", "133"},
            {"Aktiviteter/GrpAktivitetWidth", "191"}, {"Faktura/Kol1", "177"},
            {"Faktura/FaktUdvIndex", "7"},      {"Start/FakturaTrae", QString::number(1 + 32 + 128 + 524288)}};
        for (const auto& [noegle, vaerdi] : forventet)
            EXPECT_EQ(s.value(QString::fromStdString(noegle)).toString(), vaerdi) << noegle;
        // Every column of the card list is written, the wide ones and the hidden one.
        for (int k = 0; k < 9; ++k)
            EXPECT_TRUE(s.contains(QStringLiteral("Kartotek/Kol%1").arg(k))) << k;
    }

    ASSERT_TRUE(visVindue());
    window->resize(1200, 800);
    window->VisSide(4, true);
    window->findChild<QAction*>("actDetaljer")->trigger();
    EXPECT_EQ(liste("lwKartotek")->columnWidth(0), 151);
    EXPECT_TRUE(liste("lwKartotek")->isColumnHidden(3)) << "a hidden card column stays hidden";
    EXPECT_FALSE(liste("lwKartotek")->isColumnHidden(2));
    EXPECT_EQ(panel("panGrupper")->width(), 201);
    EXPECT_EQ(panel("srlDatablad")->width(), 301);
    window->VisSide(6, true);
    EXPECT_EQ(liste("lwVarer")->columnWidth(0), 88);
    window->VisSide(7, true);
    QTest::qWait(20);
    EXPECT_EQ(liste("lwSager")->columnWidth(1), 222);
    EXPECT_EQ(panel("panGrpSager")->width(), 211);
    window->VisSide(8, true);
    QTest::qWait(20);
    EXPECT_EQ(liste("lwAktivitet")->columnWidth(2), 133);
    EXPECT_EQ(window->findChild<QSplitter*>("splAktivitet")->sizes().value(0), 191);
    window->VisSide(5, true);
    bilagsside = window->findChild<TBilagsside*>();
    EXPECT_EQ(bilagsside->ValgtKnude(), 7);
    EXPECT_EQ(liste("lwFaktura")->columnWidth(1), 177);
    trae = window->findChild<QTreeWidget*>("trwFaktura");
    i = 0;
    for (QTreeWidgetItemIterator it(trae); *it; ++it, ++i)
        if ((*it)->childCount() > 0) {
            EXPECT_EQ((*it)->isExpanded(), i == 0 || i == 5 || i == 7 || i == 19) << i;
        }
}

// A maximised window is written as such; its normal place and size stay those it had, and the next
// start maximises it again.
TEST_F(PeriferiTest, AMaximisedWindowKeepsItsNormalPlace) {
    ASSERT_TRUE(aabn([](TRegIni& reg) {
        reg.writeInteger("Start", "Width", 710);
        reg.writeInteger("Start", "Height", 530);
    }));
    window->showMaximized();
    QTest::qWait(20);
    ASSERT_TRUE(window->isMaximized());
    window->close();
    ASSERT_FALSE(window->isVisible());
    EXPECT_EQ(indstillinger().value("Start/WindowState").toString(), "2");
    EXPECT_EQ(indstillinger().value("Start/Width").toString(), "710");
    EXPECT_EQ(indstillinger().value("Start/Height").toString(), "530");
    window.reset();
    ASSERT_TRUE(visVindue());
    QTest::qWait(20);
    EXPECT_TRUE(window->isMaximized());
}

// With every panel of the overview shown, a window 500 pixels high still holds the whole page:
// the chart gives way, down to its own minimum, and the four top-5 lists share the width evenly.
TEST_F(PeriferiTest, TheOverviewFitsASmallWindow) {
    ASSERT_TRUE(aabn());
    window->VisSide(3, true);
    for (const char* navn : {"actDiagram", "actVisTal", "actVisTop5"})
        if (!handling(navn)->isChecked()) handling(navn)->trigger();
    window->resize(1000, 500);
    QTest::qWait(50);
    EXPECT_EQ(window->height(), 500);
    auto* side = window->findChild<QWidget*>("panOverblik");
    auto* diagram = window->findChild<QWidget*>("panDiagram");
    const QWidget* status = window->statusBar();
    ASSERT_TRUE(side && diagram);
    EXPECT_TRUE(diagram->isVisible());
    // The page is whole: its panels keep their minimum heights, and what does not fit above the
    // status bar is reached by scrolling the page.
    auto* rulle = window->findChild<QScrollArea*>("srlSider");
    ASSERT_NE(rulle, nullptr);
    EXPECT_LE(rulle->mapTo(window.get(), QPoint(0, rulle->height())).y(), status->y());
    EXPECT_GE(side->height(), side->minimumSizeHint().height());
    EXPECT_EQ(rulle->verticalScrollBar()->maximum(), std::max(0, side->height() - rulle->viewport()->height()));
    EXPECT_GE(diagram->height(), diagram->minimumSizeHint().height());
    std::vector<int> bredder;
    for (const char* navn : {"lwTopSalg", "lwTopKoeb", "lwTopTilgode", "lwTopGaeld"})
        bredder.push_back(window->findChild<QWidget*>(navn)->width());
    for (int b : bredder)
        EXPECT_NEAR(b, bredder.front(), 3) << "top-5 list widths";
}

// The reconciliation panel is 120 pixels high for a new user; the height the user drags it to with
// its splitter is written at closing and comes back at the next start, also when the panel was
// hidden at the time.
TEST_F(PeriferiTest, TheReconciliationPanelKeepsItsHeight) {
    ASSERT_TRUE(aabn());
    window->VisSide(1, true);
    window->resize(900, 700);
    QTest::qWait(20);
    TAfstemPanel* panel = window->Kassekladdeside()->AfstemPanel();
    ASSERT_TRUE(handling("actAfstem")->isChecked());
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->height(), 120);
    auto* splitter = window->findChild<QSplitter*>("splAfstem");
    ASSERT_NE(splitter, nullptr);
    const QList<int> sizes = splitter->sizes();
    splitter->setSizes({170, sizes[0] + sizes[1] - 170});
    QTest::qWait(20);
    EXPECT_EQ(panel->height(), 170);
    // A taller window gives the grid the room, not the panel.
    window->resize(900, 800);
    QTest::qWait(20);
    EXPECT_EQ(panel->height(), 170);
    QTest::keyClick(window.get(), Qt::Key_F7, Qt::AltModifier);
    ASSERT_FALSE(panel->isVisible());
    window->close();
    ASSERT_FALSE(window->isVisible());
    EXPECT_EQ(indstillinger().value("Start/AfstemHoejde").toString(), "170");

    window.reset();
    ASSERT_TRUE(visVindue());
    window->VisSide(1, true);
    QTest::keyClick(window.get(), Qt::Key_F7, Qt::AltModifier);
    QTest::qWait(20);
    ASSERT_TRUE(window->Kassekladdeside()->AfstemPanel()->isVisible());
    EXPECT_EQ(window->Kassekladdeside()->AfstemPanel()->height(), 170);
}

// A reminder program started with the program (the calendar settings' second choice) is asked to
// end when the window closes; with any other choice it is left running.
TEST_F(PeriferiTest, ClosingEndsTheReminderProgramStartedWithIt) {
    for (const int valg : {1, 2}) {
        SCOPED_TRACE(valg);
        ASSERT_TRUE(aabn([valg](TRegIni& reg) { reg.writeInteger("Start", "AlarmStart", valg); }));
        // The socket's path as listening takes it, whatever the length of the test's folder.
        const TSokkelsti sti(PaamindelsesprogrammetsNavn());
        ASSERT_FALSE(sti.navn().isEmpty()) << sti.fejl().toStdString();
        QLocalServer::removeServer(sti.navn());
        QByteArray modtaget;
        std::atomic<int> klar = 0; // 1 listening, -1 could not
        std::unique_ptr<QThread> program(QThread::create([&] {
            QLocalServer server;
            if (!server.listen(sti.navn())) {
                klar = -1;
                return;
            }
            klar = 1;
            if (!server.waitForNewConnection(valg == 1 ? 5000 : 300)) return;
            QLocalSocket* s = server.nextPendingConnection();
            while (!s->canReadLine() && s->waitForReadyRead(5000)) {
            }
            modtaget = s->readLine();
            s->write("ok\n");
            s->waitForBytesWritten(1000);
            delete s;
        }));
        program->start();
        const QDeadlineTimer frist(10000);
        while (klar == 0 && !frist.hasExpired())
            std::this_thread::yield();
        if (klar != 1) program->wait();
        ASSERT_EQ(klar, 1);
        ASSERT_TRUE(window->LukRegnskabIVindue());
        window->close();
        program->wait();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(modtaget, valg == 1 ? QByteArray("luk\n") : QByteArray());
        window.reset();
    }
}

// With "start the reminder program with Kvistborg", showing the window starts it once (a second
// showing does not); it is told to read the reminders again after each write of "alarm.dat" and to
// end when the window closes.
TEST_F(PeriferiTest, TheReminderProgramStartsWithTheWindowAndEndsWithIt) {
    const TSokkelsti sti(PaamindelsesprogrammetsNavn());
    ASSERT_FALSE(sti.navn().isEmpty()) << sti.fejl().toStdString();
    QLocalServer::removeServer(sti.navn());
    QStringList startet;
    QByteArray modtaget;
    std::atomic<int> klar = 0; // 1 listening, -1 could not
    std::unique_ptr<QThread> program;
    struct StarterTilbage {
        PaamindelsesStarter foer;
        ~StarterTilbage() { SaetPaamindelsesStarter(foer); }
    } tilbage{SaetPaamindelsesStarter([&](const QString& fil) {
        startet << fil;
        if (program) return 0;
        // The program: answers each request line until asked to end.
        program.reset(QThread::create([&] {
            QLocalServer server;
            if (!server.listen(sti.navn())) {
                klar = -1;
                return;
            }
            klar = 1;
            while (!modtaget.endsWith("luk\n") && server.waitForNewConnection(15000)) {
                QLocalSocket* s = server.nextPendingConnection();
                while (!s->canReadLine() && s->waitForReadyRead(5000)) {
                }
                modtaget += s->readLine();
                s->write("ok\n");
                s->waitForBytesWritten(1000);
                delete s;
            }
        }));
        program->start();
        const QDeadlineTimer frist(10000);
        while (klar == 0 && !frist.hasExpired())
            std::this_thread::yield();
        return 0;
    })};
    ASSERT_TRUE(aabn([](TRegIni& reg) { reg.writeInteger("Start", "AlarmStart", 1); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !startet.isEmpty(); }, 5000));
    EXPECT_EQ(klar, 1);
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(startet, QStringList{PaamindelsesprogrammetsFil()});
    EXPECT_FALSE(m_svarer->beskeder().join(u'|').contains(QStringLiteral("Påmindelse")));

    SletAlarm(AktivitetensAlarm(1, "S1", 45700.5));
    SletAlarm(AktivitetensAlarm(1, "S1", 45700.75));
    EXPECT_EQ(modtaget, QByteArray("genindlaes\ngenindlaes\n"));
    window->close();
    EXPECT_FALSE(window->isVisible());
    if (program) program->wait();
    EXPECT_EQ(modtaget, QByteArray("genindlaes\ngenindlaes\nluk\n"));
}

TEST_F(PeriferiTest, ClosingWithoutASetLeavesNoLastFolder) {
    ASSERT_TRUE(aabn());
    ASSERT_TRUE(window->LukRegnskabIVindue());
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(indstillinger().value("Start/SidsteMappe").toString(), QString());
    // The window frees the shared lists when it goes.
    Kalenderliste().Aftaler << QStringLiteral("aftale");
    window.reset();
    EXPECT_TRUE(Kalenderliste().Aftaler.isEmpty());
}

// ---- Idle saving ---------------------------------------------------------------------------------------

TEST_F(PeriferiTest, AnIdleMomentWritesTheChangedIniDatOnce) {
    ASSERT_TRUE(aabn());
    const QString ini = m_mappe + "ini.dat";
    window->regnskab().IniListe.WriteString("Testgruppe", "Samlekonto", "5600");
    ASSERT_TRUE(window->regnskab().IniListe.Modified);
    // A key the user lets go of is followed by an idle moment.
    QTest::keyClick(window.get(), Qt::Key_Shift);
    QTest::qWait(20);
    EXPECT_FALSE(window->regnskab().IniListe.Modified);
    EXPECT_TRUE(test::laesFil(ini).contains("[Testgruppe]\r\nSamlekonto=5600\r\n"));

    // Nothing changed since: the next idle moment does not write it again.
    ASSERT_TRUE(QFile::remove(ini));
    QTest::keyClick(window.get(), Qt::Key_Shift);
    QTest::qWait(20);
    EXPECT_FALSE(QFile::exists(ini));
}

// A flagged list or group whose file cannot be written (a folder stands in its place) is told at the
// first idle moment only: the flag stays and each later key tries again without a message, which
// would otherwise come back each time its box is closed. A write that succeeds clears the flag, and
// a failure after it is told anew.
TEST_F(PeriferiTest, AFailedIdleWriteIsToldOnceUntilAWriteSucceeds) {
    ASSERT_TRUE(aabn());
    int gang = 0;
    // A key let go of, and the idle moment it brings: the set's ini text is written last in it.
    const auto tomgang = [&] {
        window->regnskab().IniListe.WriteString("Tomgang", "Gang", QString::number(++gang));
        QTest::keyClick(window.get(), Qt::Key_Shift);
        return QTest::qWaitFor([&] { return !window->regnskab().IniListe.Modified; }, 5000);
    };
    struct Sag {
        const char* fil;
        bool TAendringsflag::*flag;
    };
    const Sag sager[] = {
        {"regnskab.dat", &TAendringsflag::SagsgrupperAendret}, {"regnskab.dat", &TAendringsflag::VaregrupperAendret},
        {"regnskab.dat", &TAendringsflag::AktivitetstyperAendret}, {"sager.dat", &TAendringsflag::SagerAendret},
        {"varer.dat", &TAendringsflag::VarerAendret},           {"aktivitet.dat", &TAendringsflag::AktiviteterAendret},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.fil);
        const QString fil = m_mappe + s.fil;
        const QString gemt = fil + ".gemt";
        bool fandtes = false;
        const auto spaer = [&] {
            fandtes = QFile::exists(fil);
            ASSERT_TRUE(!fandtes || QFile::rename(fil, gemt));
            ASSERT_TRUE(QDir().mkdir(fil));
        };
        const auto frigiv = [&] {
            ASSERT_TRUE(QDir().rmdir(fil));
            ASSERT_TRUE(!fandtes || QFile::rename(gemt, fil));
        };
        m_svarer->nulstil();
        spaer();
        window->Aendringer().*s.flag = true;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(tomgang());
        EXPECT_EQ(m_svarer->spurgt().size(), 1u);
        EXPECT_TRUE(window->Aendringer().*s.flag) << "kept for the next try";

        frigiv();
        ASSERT_TRUE(tomgang());
        EXPECT_FALSE(window->Aendringer().*s.flag);
        EXPECT_EQ(m_svarer->spurgt().size(), 1u);

        spaer();
        window->Aendringer().*s.flag = true;
        ASSERT_TRUE(tomgang());
        ASSERT_TRUE(tomgang());
        EXPECT_EQ(m_svarer->spurgt().size(), 2u) << "told again after a write that succeeded";
        frigiv();
        ASSERT_TRUE(tomgang());
        EXPECT_FALSE(window->Aendringer().*s.flag);
    }
}

TEST_F(PeriferiTest, FlaggedCardsAndItemsAreWrittenAtTheNextIdleMoment) {
    ASSERT_TRUE(aabn());
    ASSERT_FALSE(QFile::exists(m_mappe + "kartotek.dat"));
    window->MarkerKartotekAendret(true);
    window->MarkerVarerAendret(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().Noget(); }, 5000));
    EXPECT_TRUE(QFile::exists(m_mappe + "kartotek.dat"));
    EXPECT_TRUE(QFile::exists(m_mappe + "varer.dat"));
}

// ---- Help, calculator and the other commands -------------------------------------------------------------

namespace {
class UrlModtager : public QObject {
    Q_OBJECT
public:
    QList<QUrl> aabnet;
public slots:
    void aabn(const QUrl& url) { aabnet << url; }
};
} // namespace

TEST_F(PeriferiTest, HelpOpensThePagesTopicInTheBrowser) {
    ASSERT_TRUE(aabn());
    UrlModtager modtager;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &modtager, "aabn");
    // F1 on every page, from the keyboard.
    const int emner[TfrmKvist::AntalSider] = {1420, 200, 50, 90, 730, 520, 760, 1000, 1050, 1457};
    for (int p = 0; p < TfrmKvist::AntalSider; ++p) {
        window->VisSide(p, true);
        QTest::keyClick(window.get(), Qt::Key_F1);
    }
    window->findChild<QAction*>("actGenveje")->trigger();
    window->findChild<QAction*>("Indholdogindeks1")->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(modtager.aabnet.size(), qsizetype(TfrmKvist::AntalSider) + 2);
    for (int p = 0; p < TfrmKvist::AntalSider; ++p) {
        EXPECT_TRUE(modtager.aabnet[p].toLocalFile().endsWith(QStringLiteral("/hjaelp/%1.htm").arg(emner[p])))
            << p << " " << modtager.aabnet[p].toString().toStdString();
        EXPECT_TRUE(QFile::exists(modtager.aabnet[p].toLocalFile())) << p;
    }
    EXPECT_EQ(window->findChild<QAction*>("actGenveje")->text(), "Tastaturgenveje");
    EXPECT_TRUE(modtager.aabnet[TfrmKvist::AntalSider].toLocalFile().endsWith("/hjaelp/500.htm"));
    EXPECT_TRUE(modtager.aabnet[TfrmKvist::AntalSider + 1].toLocalFile().endsWith("/hjaelp/indhold.htm"));
}

// A desktop with no program for HTML files: F1 says so in Danish, with the page to open by hand.
TEST_F(PeriferiTest, HelpWithoutAProgramForHtmlSaysSo) {
    ASSERT_TRUE(aabn());
    QStringList forsoegt;
    const TfrmKvist::HjaelpeAabnerFn foer = TfrmKvist::SaetHjaelpeAabner([&](const QString& fil) {
        forsoegt << fil;
        return false;
    });
    window->VisSide(2, true);
    m_svarer->nulstil();
    QTest::keyClick(window.get(), Qt::Key_F1);
    TfrmKvist::SaetHjaelpeAabner(foer);
    ASSERT_EQ(forsoegt.size(), 1);
    EXPECT_TRUE(forsoegt[0].endsWith("/hjaelp/50.htm")) << forsoegt[0].toStdString();
    ASSERT_EQ(m_svarer->spurgt().size(), 1u);
    EXPECT_EQ(m_svarer->spurgt()[0].tekst,
              "Kvistborg kan ikke vise hjælpen, fordi der ikke er et program til at åbne HTML-filer. "
              "Installer en webbrowser, eller åbn hjælpesiden selv:\r\r" + forsoegt[0]);
    EXPECT_EQ(m_svarer->spurgt()[0].titel, "Hjælp");
}

// F1 in the windows without a help command of their own: the start dialog at the first start, a new
// set's and another set's dialog, the settings. Each shows the help's contents, and where no program
// can show it the user is told which page could not be shown and why.
TEST_F(PeriferiTest, F1InADialogShowsTheHelpOrSaysWhyNot) {
    ASSERT_TRUE(aabn());
    const auto foerStart = TfrmKvist::SaetStartDialog({}); // the program's own start dialog
    struct Vej {
        const char* titel;
        std::function<void()> vis;
    };
    const Vej veje[] = {
        {"Vælg regnskab", [&] { window->VisAabnDialog(AabnValg); }},
        {"Nyt regnskab", [&] { window->VisAabnDialog(AabnNyt); }},
        {"Åbn regnskab", [&] { window->VisAabnDialog(AabnAabn); }},
        {"Indstillinger", [&] { window->findChild<QAction*>("actIndstillinger")->trigger(); }},
    };
    for (const Vej& v : veje) {
        for (const bool kan : {true, false}) {
            SCOPED_TRACE(std::string(v.titel) + (kan ? ", shown" : ", no program"));
            QStringList forsoegt;
            const TfrmKvist::HjaelpeAabnerFn foer = TfrmKvist::SaetHjaelpeAabner([&](const QString& fil) {
                forsoegt << fil;
                return kan;
            });
            m_svarer->nulstil();
            QString titel;
            {
                test::ModalSvarer dialog([&](QWidget* modal) {
                    auto* d = qobject_cast<QDialog*>(modal);
                    if (!d || !titel.isEmpty()) return;
                    titel = d->windowTitle();
                    QWidget* fokus = QApplication::focusWidget();
                    QTest::keyClick(fokus && fokus->window() == d ? fokus : d, Qt::Key_F1);
                    d->reject();
                });
                v.vis();
            }
            TfrmKvist::SaetHjaelpeAabner(foer);
            EXPECT_TRUE(titel.endsWith(QString::fromUtf8(v.titel))) << titel.toStdString();
            ASSERT_EQ(forsoegt.size(), 1);
            EXPECT_TRUE(forsoegt[0].endsWith("/hjaelp/indhold.htm")) << forsoegt[0].toStdString();
            QStringList hjaelp;
            for (const BeskedSpoergsmaal& b : m_svarer->spurgt())
                if (b.titel == QStringLiteral("Hjælp")) hjaelp << b.tekst;
            if (kan)
                EXPECT_EQ(hjaelp, QStringList());
            else
                EXPECT_EQ(hjaelp, QStringList{"Kvistborg kan ikke vise hjælpen, fordi der ikke er et program til at "
                                              "åbne HTML-filer. Installer en webbrowser, eller åbn hjælpesiden "
                                              "selv:\r\r" + forsoegt[0]});
        }
    }
    TfrmKvist::SaetStartDialog(foerStart);
}

// Each page's help says what the page is for, lists its keys and its common tasks; every command
// key it names works on that page (an enabled action there has it), and every key of the keyboard
// page works on some page.
TEST_F(PeriferiTest, EachHelpPageNamesOnlyKeysThatWork) {
    ASSERT_TRUE(aabn());
    static const QRegularExpression kbd(QStringLiteral("<kbd>([^<]+)</kbd>"));
    const auto laes = [](int emne) {
        QFile f(HjaelpeSide(globals().ProgramMappe, emne));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << emne;
        return QString::fromUtf8(f.readAll());
    };
    QSet<QString> alle;
    for (int p = 0; p < TfrmKvist::AntalSider; ++p) {
        window->VisSide(p, true);
        window->OpdaterHandlinger();
        QSet<QString> virker;
        for (QAction* a : window->findChildren<QAction*>()) {
            if (!a->isEnabled() || !a->isVisible()) continue;
            for (const QKeySequence& k : a->shortcuts())
                virker.insert(k.toString());
        }
        alle.unite(virker);
        const QString html = laes(HjaelpeEmne(p));
        for (const char* afsnit : {"<h3>Taster</h3>", "<h3>Sådan gør du</h3>"})
            EXPECT_TRUE(html.contains(QString::fromUtf8(afsnit))) << p << " " << afsnit;
        int taster = 0;
        for (auto m = kbd.globalMatch(html); m.hasNext(); ++taster) {
            const QString tast = QKeySequence(m.next().captured(1)).toString();
            EXPECT_TRUE(virker.contains(tast)) << "side " << p << ": " << tast.toStdString();
        }
        EXPECT_GT(taster, 0) << p;
    }
    const QString genveje = laes(HjaelpeEmneGenveje);
    for (auto m = kbd.globalMatch(genveje); m.hasNext();) {
        const QString tast = QKeySequence(m.next().captured(1)).toString();
        EXPECT_TRUE(alle.contains(tast)) << tast.toStdString();
    }
}

// The online entry of "Hjælp" opens the service's home page; an HTTPS address in the settings
// takes its place, any other address is never opened.
TEST_F(PeriferiTest, TheOnlineServiceOpensOnlyAnHttpsAddress) {
    struct Case {
        const char* adresse;
        const char* aabnet;
    };
    for (const Case& c : {Case{"https://online.example/kvistborg", "https://online.example/kvistborg"},
                          Case{"http://online.example/", "https://online.norvane.dk/"},
                          Case{"file:///etc/passwd", "https://online.norvane.dk/"},
                          Case{"", "https://online.norvane.dk/"}}) {
        window.reset();
        FrigivRegIni();
        ASSERT_TRUE(aabn([&](TRegIni& reg) { reg.writeString("Start", "NorvaneOnlineAdresse", c.adresse); }));
        QAction* online = window->findChild<QAction*>("actNorvaneOnline");
        EXPECT_TRUE(online->isEnabled()) << c.adresse;
        UrlModtager modtager;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &modtager, "aabn");
        online->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        EXPECT_EQ(modtager.aabnet, QList<QUrl>{QUrl(QString::fromLatin1(c.aabnet))}) << c.adresse;
    }
}

TEST_F(PeriferiTest, TheCalculatorIsStartedOrMissed) {
    ASSERT_TRUE(aabn());
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    const QString spor = bin.filePath("startet");
    QFile program(bin.filePath("galculator"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(QStringLiteral("#!/bin/sh\n/usr/bin/touch '%1'\n").arg(spor).toUtf8());
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    qputenv("PATH", bin.path().toUtf8());
    m_svarer->nulstil();
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < 300 && !QFile::exists(spor); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(QFile::exists(spor));
    EXPECT_TRUE(m_svarer->spurgt().empty());

    QTemporaryDir tom;
    qputenv("PATH", tom.path().toUtf8());
    m_svarer->svar(IDOK);
    window->findChild<QAction*>("actCalc")->trigger();
    qputenv("PATH", path);
    ASSERT_EQ(m_svarer->spurgt().size(), 1u);
    EXPECT_EQ(
        m_svarer->spurgt().front().tekst,
        QStringLiteral("Kvistborg kan ikke åbne en lommeregner: ingen af lommeregnerne gnome-calculator, kcalc, "
                       "galculator, mate-calc, qalculate-gtk eller xcalc er installeret. Installer en af dem."));
    EXPECT_EQ(m_svarer->spurgt().front().titel, QStringLiteral("Lommeregner"));
}

// The set's properties and the settings open from their keys; "Afslut" ends the program through
// the ordinary close.
TEST_F(PeriferiTest, PropertiesAndSettingsFromTheirKeysAndAfslutCloses) {
    ASSERT_TRUE(aabn());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    {
        test::ModalSvarer modal([](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
        QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(modal.vist, (QStringList{"kvist::TfrmE", "kvist::TfrmIndstil"}));
    }
    EXPECT_TRUE(window->RegnskabAabent());
    QAction* afslut = handling("actAfslut");
    EXPECT_EQ(afslut->text(), "Afslut");
    afslut->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->RegnskabAabent());
}

TEST_F(PeriferiTest, RemoteSupportIsHiddenAndSendDataHasNoMenuEntry) {
    ASSERT_TRUE(aabn());
    EXPECT_FALSE(window->findChild<QAction*>("actFjernsupport")->isVisible());
    // "Send data..." has no menu entry.
    std::function<bool(QMenu*)> har = [&](QMenu* m) {
        for (QAction* a : m->actions())
            if (a->objectName() == "actSendData" || a->objectName() == "actFjernsupport" ||
                (a->menu() && har(a->menu())))
                return true;
        return false;
    };
    for (QAction* a : window->menuBar()->actions())
        if (a->menu()) {
            EXPECT_FALSE(har(a->menu())) << a->text().toStdString();
        }
}

// The two layout designers open from every page of an open set, each in its own mode.
TEST_F(PeriferiTest, DesignersOpenInTheirModes) {
    ASSERT_TRUE(aabn());
    for (auto [navn, titel] : {std::pair{"actDesigner", "Formulardesigner - [Ny formular]"},
                               std::pair{"actEtiketDesigner", "Etiketdesigner - [Nyt etiketdesign]"}}) {
        QAction* a = window->findChild<QAction*>(QString::fromLatin1(navn));
        ASSERT_NE(a, nullptr) << navn;
        for (int p = 0; p < TfrmKvist::AntalSider; ++p) {
            window->VisSide(p, true);
            EXPECT_TRUE(a->isEnabled()) << navn << " page " << p;
        }
        QString vist;
        // The designer gets the set's company page and the program's help from the main window.
        QStringList virker;
        test::ModalSvarer modal([&](QWidget* w) {
            vist = w->windowTitle();
            for (const char* handling : {"actFirmaOpl", "actHjaelp"})
                if (auto* h = w->findChild<QAction*>(handling); h && h->isEnabled()) virker << handling;
            QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        });
        a->trigger();
        EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmDesigner"});
        EXPECT_EQ(vist, QString::fromUtf8(titel));
        EXPECT_EQ(virker, (QStringList{"actFirmaOpl", "actHjaelp"}));
    }
}

// The caption names the program's major version and the open set; without a set the program alone.
// The status bar's two right panels keep their widths, the key hints take the rest.
TEST_F(PeriferiTest, TheCaptionNamesTheVersionAndTheSet) {
    ASSERT_TRUE(aabn());
    const QString major = programVersion().section(u'.', 0, 0);
    EXPECT_EQ(window->windowTitle(), "Kvistborg " + major + " - Periferi ApS");
    window->resize(900, 600);
    QTest::qWait(20);
    const int dpi = window->logicalDpiX();
    const auto panel = [&](int i) { return window->findChild<QLabel*>(QStringLiteral("stbMainPanel%1").arg(i)); };
    EXPECT_EQ(panel(1)->width(), 150 * dpi / 96);
    EXPECT_EQ(panel(2)->width(), 210 * dpi / 96);
    EXPECT_GT(panel(0)->width(), window->width() - (150 + 210) * dpi / 96 - 60);
    ASSERT_TRUE(window->LukRegnskabIVindue());
    EXPECT_EQ(window->windowTitle(), "Kvistborg");
}

TEST_F(PeriferiTest, AltF8HidesTheErrorList) {
    ASSERT_TRUE(aabn());
    TFejlPanel* fejl = window->KladdeSide()->FejlPanel();
    fejl->VisFejl({QStringLiteral("Linje 1: Kontonummer mangler.")});
    window->OpdaterHandlinger();
    ASSERT_TRUE(fejl->isVisible());
    QAction* skjul = window->findChild<QAction*>("actSkjulFejl");
    EXPECT_TRUE(skjul->isVisible());
    EXPECT_TRUE(skjul->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_F8, Qt::AltModifier);
    EXPECT_FALSE(fejl->isVisible());
    window->OpdaterHandlinger();
    EXPECT_FALSE(skjul->isVisible());
}

TEST_F(PeriferiTest, AViewChoiceShowsItsPanelWhereTheWindowHasIt) {
    ASSERT_TRUE(aabn());
    window->VisSide(4, true);
    QAction* grupper = window->findChild<QAction*>("actVisGrupper");
    // The card page's group panel and its splitter.
    auto* panel = window->Sidepanel(4)->findChild<QWidget*>("panGrupper");
    auto* splitter = window->Sidepanel(4)->findChild<QWidget*>("splGrupper");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(splitter, nullptr);
    window->OpdaterHandlinger();
    ASSERT_TRUE(grupper->isEnabled());
    const bool foer = grupper->isChecked();
    grupper->trigger();
    EXPECT_EQ(panel->isVisibleTo(window->Sidepanel(4)), !foer);
    EXPECT_EQ(splitter->isVisibleTo(window->Sidepanel(4)), !foer);
    grupper->trigger();
    EXPECT_EQ(panel->isVisibleTo(window->Sidepanel(4)), foer);
}

TEST_F(PeriferiTest, DetailsAndListViewsAreKeptPerPage) {
    ASSERT_TRUE(aabn());
    QAction* detaljer = window->findChild<QAction*>("actDetaljer");
    QAction* oversigt = window->findChild<QAction*>("actOversigt");
    // Every list page has its list: the two views are shown and work on each.
    for (int p = 4; p <= 8; ++p) {
        window->VisSide(p, true);
        EXPECT_TRUE(detaljer->isVisible()) << p;
        EXPECT_TRUE(detaljer->isEnabled()) << p;
        EXPECT_TRUE(oversigt->isEnabled()) << p;
    }
    window->VisSide(6, true);
    ASSERT_TRUE(oversigt->isEnabled());
    ASSERT_TRUE(detaljer->isEnabled());
    oversigt->trigger();
    EXPECT_FALSE(detaljer->isChecked());
    EXPECT_TRUE(oversigt->isChecked());
    window->VisSide(4, true);
    detaljer->trigger();
    window->VisSide(1, true);
    window->close();
    EXPECT_EQ(indstillinger().value("Kartotek/VarerDetaljer").toString(), "0");
    EXPECT_EQ(indstillinger().value("Kartotek/Detaljer").toString(), "1");
    window.reset();
    ASSERT_TRUE(visVindue());
    window->VisSide(6, true);
    EXPECT_TRUE(window->findChild<QAction*>("actOversigt")->isChecked());
    window->VisSide(4, true);
    EXPECT_TRUE(window->findChild<QAction*>("actDetaljer")->isChecked());
}

// The overview's panels, from the View menu and Ctrl+F7, are written at closing and shown or hidden
// as they were at the next start.
TEST_F(PeriferiTest, OverviewPanelsFromTheMenuAndTheKeySurviveARestart) {
    ASSERT_TRUE(aabn());
    window->VisSide(3, true);
    struct Valg {
        const char* handling;
        const char* panel; // none: a choice of the list itself
        const char* vaerdi;
    };
    const Valg valg[] = {{"actDiagram", "panDiagram", "Diagram"},
                         {"actVisTal", "panTal", "VisTal"},
                         {"actVisTop5", "panTop5", "VisTop5"},
                         {"actVisTommeMd", nullptr, "VisTommeMd"}};
    QMenu* vis = window->findChild<QMenu*>("mnuVis");
    ASSERT_NE(vis, nullptr);
    std::map<std::string, bool> foer;
    for (const Valg& v : valg) {
        QAction* a = handling(v.handling);
        ASSERT_TRUE(vis->actions().contains(a)) << v.handling;
        EXPECT_TRUE(a->isVisible()) << v.handling;
        EXPECT_TRUE(a->isEnabled()) << v.handling;
        foer[v.handling] = a->isChecked();
    }
    EXPECT_EQ(handling("actDiagram")->shortcut(), QKeySequence("Ctrl+F7"));
    // The chart by its key, the others from the menu.
    QTest::keyClick(window.get(), Qt::Key_F7, Qt::ControlModifier);
    for (const Valg& v : valg)
        if (QByteArray(v.handling) != "actDiagram") handling(v.handling)->trigger();
    for (const Valg& v : valg) {
        EXPECT_EQ(handling(v.handling)->isChecked(), !foer[v.handling]) << v.handling;
        if (v.panel) {
            EXPECT_EQ(window->findChild<QWidget*>(v.panel)->isVisible(), !foer[v.handling]) << v.panel;
        }
    }
    window->close();
    ASSERT_FALSE(window->isVisible());
    for (const Valg& v : valg)
        EXPECT_EQ(indstillinger().value(QStringLiteral("Start/") + v.vaerdi).toString(),
                  foer[v.handling] ? "0" : "1")
            << v.vaerdi;

    window.reset();
    ASSERT_TRUE(visVindue());
    window->VisSide(3, true);
    for (const Valg& v : valg) {
        EXPECT_EQ(handling(v.handling)->isChecked(), !foer[v.handling]) << v.handling;
        if (v.panel) {
            EXPECT_EQ(window->findChild<QWidget*>(v.panel)->isVisible(), !foer[v.handling]) << v.panel;
        }
    }
}

// F5 is each page's own refresh: the journal's reconciliation totals, the chart's balances; the
// pages still to come have none, and the key is greyed there.
TEST_F(PeriferiTest, F5RefreshesThePageShown) {
    ASSERT_TRUE(aabn());
    QAction* opdater = handling("actOpdater");
    window->VisSide(1, true);
    window->Kassekladdeside()->AfstemPanel()->setVisible(true);
    auto* afstem = window->findChild<QTreeWidget*>("lwAfstem");
    ASSERT_GT(afstem->topLevelItemCount(), 0);
    const QString bevaegelse = afstem->topLevelItem(0)->text(4);
    afstem->topLevelItem(0)->setText(4, "x");
    EXPECT_EQ(opdater->text(), "Opdater afstemningskonti");
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(afstem->topLevelItem(0)->text(4), bevaegelse);

    // A posting written outside the window shows on the chart after F5.
    window->VisSide(2, true);
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    ASSERT_TRUE(TilfoejPostering(kontantsalg(58000, 437500), m_mappe, stille));
    auto* liste = window->findChild<QAbstractItemView*>("lwKontoplan");
    const auto harTekst = [&](const QString& t) {
        const QAbstractItemModel* m = liste->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString() == t) return true;
        return false;
    };
    EXPECT_FALSE(harTekst("4.375,00"));
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_TRUE(harTekst("4.375,00"));

    // Every other page has its own refresh (each page's tests show what it does).
    for (int p = 4; p <= 8; ++p) {
        window->VisSide(p, true);
        EXPECT_TRUE(opdater->isEnabled()) << p;
    }
    // The budget page refreshes its liquidity forecast.
    window->VisSide(9, true);
    EXPECT_TRUE(opdater->isEnabled());
}

// On every page each key has at most one working action: two enabled actions with one key make
// Qt call the key ambiguous, and then neither works.
TEST_F(PeriferiTest, EveryKeyHasOneWorkingActionOnEachPage) {
    ASSERT_TRUE(aabn());
    for (int p = 0; p < 10; ++p) {
        window->VisSide(p, true);
        window->OpdaterHandlinger();
        QHash<QKeySequence, QString> taster;
        for (QAction* a : window->findChildren<QAction*>()) {
            if (!a->isEnabled() || !a->isVisible() || a->shortcutContext() == Qt::WidgetShortcut) continue;
            for (const QKeySequence& k : a->shortcuts()) {
                if (k.isEmpty()) continue;
                EXPECT_FALSE(taster.contains(k)) << "side " << p << ": " << k.toString().toStdString() << " på "
                                                 << taster.value(k).toStdString() << " og "
                                                 << a->objectName().toStdString();
                taster.insert(k, a->objectName());
            }
        }
    }
}

TEST(DatoGenvejTest, SmallDIsTodayAndGYesterday) {
    QDateEdit picker(QDate(2020, 5, 17));
    InstallerDatoGenvej(&picker);
    picker.show();
    picker.setFocus();
    QTest::keyClick(&picker, 'd');
    EXPECT_EQ(picker.date(), QDate::currentDate());
    picker.setDate(QDate(2020, 5, 17));
    QTest::keyClick(&picker, 'g');
    EXPECT_EQ(picker.date(), QDate::currentDate().addDays(-1));
    // A capital D is the picker's own: the date stays as it was.
    picker.setDate(QDate(2020, 5, 17));
    QTest::keyClick(&picker, 'D');
    EXPECT_EQ(picker.date(), QDate(2020, 5, 17));
}

#include "test_frm_kvist_periphery.moc"
