// The windows that keep their place in the settings: a place stored when a window closes comes
// back the same when it opens again, a place off the screen (or a size larger than it) comes back
// whole on the screen, frame included, and a window opened for the first time shows its content.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "cases_calendar/forms/frm_kal.h"
#include "common/fixture.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_debkreddata.h"
#include "reports/forms/frm_kontokort.h"
#include "reports/forms/frm_rapport.h"

using namespace kvist;

namespace {

struct KeptWindow {
    const char* navn;
    const char* sektion;
    const char* venstre;
    const char* top;
    const char* bredde;
    const char* hoejde;
};

// The windows and the keys their place is kept under.
const KeptWindow kVinduer[] = {
    {"kalender", "Kalender", "Left", "Top", "Width", "Height"},
    {"kontokort", "Kontokort", "Left", "Top", "Width", "Height"},
    {"rapport", "Start", "VisLeft", "VisTop", "VisWidth", "VisHeight"},
    {"debitorkonto", "Kartotek", "KontoVenstre", "KontoTop", "KontoBredde", "KontoHoejde"},
};

class VinduespladsTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        dataFoer = globals().DataMappe;
        globals().DataMappe = env.dataFolder();
        env.writeFile(QStringLiteral("saet/regnskab.dat"), "Navn=Firma\r\n");
        kilde.Mappe = env.root() + QStringLiteral("saet/");
        kilde.RegnskabsNavn = QStringLiteral("Firma");
        kilde.Start = 45658;
        kilde.Slut = 46022;
        kilde.Basisvaluta = QStringLiteral("DKK");
        kilde.Salgsbilag = &salg;
        kilde.Koebsbilag = &salg;
    }
    void TearDown() override {
        globals().DataMappe = dataFoer;
        FrigivRegIni();
    }

    // A window shown, and what owns it: the account card is the one window of its owner.
    struct Aaben {
        std::unique_ptr<QWidget> ejer;
        QWidget* vindue = nullptr;
        QWidget* operator->() const { return vindue; }
    };

    // The window, made and shown as the program shows it.
    Aaben aabn(const KeptWindow& v) {
        std::unique_ptr<QWidget> w;
        const QByteArray navn(v.navn);
        if (navn == "kalender") {
            w = std::make_unique<TfrmKal>(TKalenderKroge{});
        } else if (navn == "kontokort") {
            Aaben a{std::make_unique<QWidget>(), nullptr};
            a.vindue = TfrmKontokort::Vindue(a.ejer.get());
            a.vindue->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(a.vindue)) << v.navn;
            return a;
        } else if (navn == "rapport") {
            auto r = std::make_unique<TfrmRapport>(nullptr, TRapportKroge{});
            r->Rapport().Rapportart = 1;
            r->Rapport().Rapporttitel = r->Rapport().Vinduestitel = QStringLiteral("Rapport");
            r->Rapport().Bygger = [](QStringList& linjer, QStringList&, bool, const TRapportValg&) {
                linjer << QStringLiteral("Linje");
            };
            w = std::move(r);
        } else {
            auto d = std::make_unique<TfrmDebKredData>(kilde, svarer);
            d->KortNr = 1;
            d->KortNavn = QStringLiteral("Kunde A/S");
            d->Konti = 1;
            d->DebitorNr = 100123;
            d->Initialize();
            w = std::move(d);
        }
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get())) << v.navn;
        QWidget* vindue = w.get();
        return {std::move(w), vindue};
    }
    static void luk(Aaben& w) {
        w.vindue->close();
        w.ejer.reset();
    }
    static QRect skaerm() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    test::TempEnvironment env;
    QString dataFoer;
    ScriptetSvarer svarer;
    TFakturaListe salg;
    TDebKredKilde kilde;
};

} // namespace

// A window moved and sized by the user opens the next time where it was left, its inside at the
// same place (a frame's size is never added or taken twice).
TEST_F(VinduespladsTest, AStoredPlaceComesBackTheSame) {
    for (const KeptWindow& v : kVinduer) {
        auto w = aabn(v);
        // Moved and made larger from where it opened, as far as the screen has room.
        QRect sted = w->geometry();
        const QRect inde = skaerm().marginsRemoved(QMargins(8, 40, 8, 8));
        if (sted.right() + 27 <= inde.right()) sted.translate(27, 0);
        if (sted.bottom() + 17 <= inde.bottom()) sted.translate(0, 17);
        if (sted.bottom() + 9 <= inde.bottom()) sted.setHeight(sted.height() + 9);
        if (sted.right() + 12 <= inde.right()) sted.setWidth(sted.width() + 12);
        w->setGeometry(sted);
        ASSERT_EQ(w->geometry(), sted) << v.navn;
        luk(w);
        for (const char* gang : {"the first time", "the second time"}) {
            w = aabn(v);
            EXPECT_EQ(w->geometry(), sted) << v.navn << " " << gang;
            luk(w);
        }
    }
}

// A place left on a screen that is gone, or a size larger than the screen, opens whole on the
// screen with room for the title bar above the window (a window whose content cannot be smaller
// than the screen keeps its top left corner on it).
TEST_F(VinduespladsTest, AnOffScreenPlaceComesBackOnTheScreen) {
    struct Sted {
        int venstre, top, bredde, hoejde;
    };
    for (const KeptWindow& v : kVinduer) {
        for (const Sted& s : {Sted{-3000, -2000, 500, 400}, Sted{9000, 7000, 500, 400}, Sted{-20, -5, 5000, 4000},
                              Sted{0, 0, 500, 400}}) {
            TRegIni& reg = RegIni();
            reg.writeInteger(QString::fromLatin1(v.sektion), QString::fromLatin1(v.venstre), s.venstre);
            reg.writeInteger(QString::fromLatin1(v.sektion), QString::fromLatin1(v.top), s.top);
            reg.writeInteger(QString::fromLatin1(v.sektion), QString::fromLatin1(v.bredde), s.bredde);
            reg.writeInteger(QString::fromLatin1(v.sektion), QString::fromLatin1(v.hoejde), s.hoejde);
            auto w = aabn(v);
            const QMargins ramme = Vinduesramme(*w.vindue);
            const QRect medRamme = w->geometry().marginsAdded(ramme);
            const QSize mindst = w->minimumSizeHint().expandedTo(w->minimumSize()).grownBy(ramme);
            const std::string hvor = std::string(v.navn) + " stored at " + std::to_string(s.venstre) + "," +
                                     std::to_string(s.top) + " opens at " + std::to_string(medRamme.x()) + "," +
                                     std::to_string(medRamme.y()) + " " + std::to_string(medRamme.width()) + "x" +
                                     std::to_string(medRamme.height());
            EXPECT_TRUE(skaerm().contains(medRamme.topLeft())) << hvor;
            if (mindst.width() <= skaerm().width()) { EXPECT_LE(medRamme.right(), skaerm().right()) << hvor; }
            if (mindst.height() <= skaerm().height()) { EXPECT_LE(medRamme.bottom(), skaerm().bottom()) << hvor; }
            EXPECT_GT(w->geometry().top(), skaerm().top()) << hvor << ": no room for the title bar";
            luk(w);
        }
    }
}

// Opened for the first time, each window is at least as large as its content asks for (as far as
// the screen allows).
TEST_F(VinduespladsTest, AFirstOpeningShowsTheContent) {
    for (const KeptWindow& v : kVinduer) {
        for (const char* n : {v.venstre, v.top, v.bredde, v.hoejde})
            RegIni().deleteValue(QString::fromLatin1(v.sektion), QString::fromLatin1(n));
        auto w = aabn(v);
        const QSize hint = w->sizeHint().boundedTo(skaerm().size() - QSize(40, 60));
        EXPECT_GE(w->width(), hint.width()) << v.navn;
        EXPECT_GE(w->height(), hint.height()) << v.navn;
        luk(w);
    }
}
