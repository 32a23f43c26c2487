// The set object: each open set keeps its own state, lists, properties and password, so a set and
// its linked next year can be open and posted into at the same time, and a password changed in the
// properties is the one the next posting run writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <map>

#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "ledger/journal.h"
#include "ledger/posting_journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/close_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/forms/frm_e.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// One journal line of the mode with one amount column, seen from the reconciliation account.
struct Linje {
    const char* dato;
    const char* bilag;
    const char* tekst;
    const char* beloeb;
    const char* konto;
    const char* moms;
};

// Every file of a folder with its bytes.
std::map<QString, QByteArray> filer(const QString& mappe) {
    std::map<QString, QByteArray> m;
    for (const QString& f : QDir(mappe).entryList(QDir::Files))
        m[f] = test::laesFil(mappe + f);
    return m;
}

// The number of 96-byte records of a posting file (0 when there is none).
qint64 poster(const QString& mappe, const char* konto) {
    return test::laesFil(mappe + QString::fromLatin1(konto) + QStringLiteral(".dat")).size() / 96;
}

// The dates of a posting file's records, read straight from offset 0 of each record.
QList<double> datoer(const QString& mappe, const char* konto) {
    const QByteArray b = test::laesFil(mappe + QString::fromLatin1(konto) + QStringLiteral(".dat"));
    QList<double> d;
    for (qsizetype o = 0; o + 96 <= b.size(); o += 96) {
        double v = 0;
        std::memcpy(&v, b.constData() + o, sizeof v);
        d << v;
    }
    return d;
}

class RegnskabsObjektTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    InstalleretSvarer installeret{svarer}; // the properties form asks through the window boxes

    void SetUp() override {
        globals().DataMappe = env.dataFolder();
        // Both years lie before today, so no line is dated in the future.
        setNowForTests(EncodeDate(2026, 12, 31));
    }
    void TearDown() override {
        setNowForTests(std::nullopt);
        globals().DataMappe.clear();
    }

    // A set from the shipped standard chart, or the next year copied from kilde, with a password.
    QString lavSaet(const QString& navn, int aar, const QString& adgangskode, const QString& kilde = {},
                    QString* stempel = nullptr) {
        TOpretRegnskab v = test::StandardSaet(navn, env.dataFolder(), EncodeDate(aar, 1, 1), EncodeDate(aar, 12, 31),
                                              QStringLiteral("DKK"));
        if (!kilde.isEmpty()) {
            v.kildeMappe = kilde;
            v.kontoplanArt = KontoplanKopi;
        }
        v.uafhaengig = kilde.isEmpty();
        v.adgangskode = adgangskode;
        QString mappe, oprettet;
        EXPECT_TRUE(OpretRegnskab(v, mappe, oprettet, svarer));
        if (stempel) *stempel = oprettet;
        return mappe;
    }

    // The pre-open check (answering the password question) and the opening, as the window does.
    bool aabn(TRegnskab& r, const QString& navn, const QString& mappe, const QString& adgangskode) {
        svarer.svarIndBoks(adgangskode);
        int version = 0;
        if (!ForberedAabning(mappe, navn, false, version, svarer, &r.Adgangskode)) return false;
        return AabnRegnskab(navn, mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet;
    }

    // Writes the lines into the set's Standard journal and posts it through the real run.
    bool bogfoer(TRegnskab& r, const std::vector<Linje>& linjer) {
        TKladde& k = r.Kladde;
        k.OpsaetKladdeKolonner(optAfstem);
        k.Celler().setRowCount(static_cast<int>(linjer.size()) + 1);
        for (size_t i = 0; i < linjer.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const Linje& l = linjer[i];
            k.Celler().clearRow(row);
            k.SaetCelle(KladdeKolDato, row, QString::fromUtf8(l.dato));
            k.SaetCelle(KladdeKolBilag, row, QString::fromUtf8(l.bilag));
            k.SaetCelle(KladdeKolTekst, row, QString::fromUtf8(l.tekst));
            k.SaetCelle(k.Kol().Afstem, row, QStringLiteral("Bank, driftskonto"));
            k.SaetCelle(k.Kol().Debet, row, QString::fromUtf8(l.beloeb));
            k.SaetCelle(k.Kol().Konto, row, QString::fromUtf8(l.konto));
            k.SaetCelle(k.Kol().Moms, row, QString::fromUtf8(l.moms));
        }
        k.NummererRaekker();
        k.GenopbygLinjeSummer();
        if (!k.GemKladde(svarer)) return false;
        TBogfoeringsKontekst ktx = BogfoeringsKontekst(r, svarer);
        svarer.svar(IDYES); // "Ønsker du at bogføre kassekladden?"
        return BogfoerKassekladde(ktx);
    }
};

// A set and its linked next year open at once, as two objects: each posting goes into its own
// set's files, count, status and control file, and the other set is left exactly as it was.
TEST_F(RegnskabsObjektTest, ASetAndItsLinkedNextYearArePostedSideBySide) {
    const QString aar1 = lavSaet(QStringLiteral("Firma 2025"), 2025, QStringLiteral("kode25"));
    QString stempel;
    const QString aar2 =
        lavSaet(QStringLiteral("Firma 2026"), 2026, QStringLiteral("kode26"), aar1, &stempel);
    // The closed year points at the year that follows it.
    SkrivStatusVaerdiIMappe(aar1, QStringLiteral("NyOpretDato"), stempel);

    TRegnskab r1, r2;
    ASSERT_TRUE(aabn(r1, QStringLiteral("Firma 2025"), aar1, QStringLiteral("kode25")));
    ASSERT_TRUE(aabn(r2, QStringLiteral("Firma 2026"), aar2, QStringLiteral("kode26")));
    EXPECT_EQ(r1.Mappe(), aar1);
    EXPECT_EQ(r2.Mappe(), aar2);
    EXPECT_EQ(r1.Adgangskode, QStringLiteral("kode25"));
    EXPECT_EQ(r2.Adgangskode, QStringLiteral("kode26"));
    EXPECT_TRUE(r1.Tilstand.NytAarTilknyttet);
    EXPECT_EQ(r1.Tilstand.NytAarMappe, aar2); // never its own folder, though made within the same moment
    EXPECT_FALSE(r2.Tilstand.NytAarTilknyttet);
    EXPECT_EQ(r1.Kladde.RegnskabsMappe, aar1);
    EXPECT_EQ(r2.Kladde.RegnskabsMappe, aar2);

    // Into the first year: a sale and a purchase with VAT (six records). Its following year is held
    // open by the other object, as by another program, so the run is refused until that lets go.
    const auto foer2 = filer(aar2);
    svarer.nulstil();
    EXPECT_FALSE(bogfoer(r1, {{"15-03-2025", "1", "Salg", "1.250,00", "11100", "U25"}}));
    EXPECT_TRUE(svarer.beskeder().join(QLatin1Char('|')).contains(QStringLiteral("åbent i et andet program")));
    EXPECT_EQ(filer(aar2), foer2);
    r2.Laas.frigiv();
    svarer.nulstil();
    ASSERT_TRUE(bogfoer(r1, {{"15-03-2025", "1", "Salg", "1.250,00", "11100", "U25"},
                             {"16-03-2025", "2", "Køb", "-500,00", "12100", "I25"}}))
        << svarer.beskeder().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r1.Tilstand.PosteringsAntal, 6);
    EXPECT_EQ(r2.Tilstand.PosteringsAntal, 0);
    EXPECT_EQ(filer(aar2), foer2);

    // Into the next year: one transfer without VAT (two records).
    const auto foer1 = filer(aar1);
    svarer.nulstil();
    ASSERT_TRUE(bogfoer(r2, {{"10-02-2026", "1", "Overførsel", "-200,00", "58200", ""}}))
        << svarer.beskeder().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r2.Tilstand.PosteringsAntal, 2);
    EXPECT_EQ(r1.Tilstand.PosteringsAntal, 6);
    EXPECT_EQ(filer(aar1), foer1);

    // Each folder holds its own postings only.
    EXPECT_EQ(poster(aar1, "11100"), 1);
    EXPECT_EQ(poster(aar1, "12100"), 1);
    EXPECT_EQ(poster(aar1, "58000"), 2);
    EXPECT_EQ(poster(aar1, "58200"), 0);
    EXPECT_EQ(poster(aar2, "11100"), 0);
    EXPECT_EQ(poster(aar2, "12100"), 0);
    EXPECT_EQ(poster(aar2, "58000"), 1);
    EXPECT_EQ(poster(aar2, "58200"), 1);
    for (double d : datoer(aar1, "58000"))
        EXPECT_LT(d, EncodeDate(2026, 1, 1));
    EXPECT_EQ(datoer(aar2, "58000"), QList<double>{EncodeDate(2026, 2, 10)});

    // Each status and control file: its own count, its own files and its own password.
    EXPECT_EQ(LaesStatusVaerdiIMappe(aar1, QStringLiteral("AntalPoster")), QStringLiteral("6"));
    EXPECT_EQ(LaesStatusVaerdiIMappe(aar2, QStringLiteral("AntalPoster")), QStringLiteral("2"));
    for (const auto& [mappe, kode] :
         {std::pair{aar1, QStringLiteral("kode25")}, std::pair{aar2, QStringLiteral("kode26")}}) {
        const TRegnskabsTjek tjek = TjekRegnskabsfiler(mappe, nullptr);
        EXPECT_EQ(tjek.kode, rfOK) << mappe.toStdString() << ": " << tjek.detalje.toStdString();
        EXPECT_EQ(tjek.adgangskode, kode) << mappe.toStdString();
    }
    EXPECT_TRUE(QFile::exists(aar1 + QStringLiteral("kladder.dat")));
    EXPECT_EQ(test::laesFil(aar2 + QStringLiteral("kladder.dat")).count("\r\n"), 1);
}

// The password typed twice in the properties is the set's password from then on: the next posting
// run writes "konti.dat" with it, and the set opens with it (and no longer with the old one).
TEST_F(RegnskabsObjektTest, APasswordChangedInThePropertiesSurvivesTheNextPosting) {
    const QString mappe = lavSaet(QStringLiteral("Kodeskift"), 2025, QStringLiteral("gammel"));
    TRegnskab r;
    ASSERT_TRUE(aabn(r, QStringLiteral("Kodeskift"), mappe, QStringLiteral("gammel")));
    {
        svarer.nulstil();
        TfrmE dlg(r);
        dlg.IndlaesKontroller();
        dlg.show();
        auto* kode = dlg.findChild<QLineEdit*>(QStringLiteral("txtAdgangskode"));
        auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("btnOK"));
        ASSERT_TRUE(kode && ok);
        EXPECT_EQ(kode->text(), QStringLiteral("gammel"));
        kode->clear();
        QTest::keyClicks(kode, "ny42");
        svarer.svarIndBoks(QStringLiteral("ny42"));
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << svarer.beskeder().join('|').toStdString();
    }
    EXPECT_EQ(TjekRegnskabsfiler(mappe, nullptr).adgangskode, QStringLiteral("ny42"));

    svarer.nulstil();
    ASSERT_TRUE(bogfoer(r, {{"15-03-2025", "1", "Salg", "1.250,00", "11100", "U25"}}))
        << svarer.beskeder().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("AntalPoster")), QStringLiteral("3"));
    const TRegnskabsTjek tjek = TjekRegnskabsfiler(mappe, nullptr);
    EXPECT_EQ(tjek.kode, rfOK) << tjek.detalje.toStdString();
    EXPECT_EQ(tjek.adgangskode, QStringLiteral("ny42"));

    // Opened again: the old password is refused, the new one opens it.
    ASSERT_TRUE(LukRegnskab(r, globals().DataMappe, svarer));
    TRegnskab igen;
    svarer.nulstil();
    EXPECT_FALSE(aabn(igen, QStringLiteral("Kodeskift"), mappe, QStringLiteral("gammel")));
    EXPECT_TRUE(svarer.beskeder().contains(QStringLiteral("Forkert adgangskode.Regnskabet kan ikke åbnes.")))
        << svarer.beskeder().join('|').toStdString();
    EXPECT_FALSE(igen.Aaben);
    ASSERT_TRUE(aabn(igen, QStringLiteral("Kodeskift"), mappe, QStringLiteral("ny42")));
    EXPECT_EQ(igen.Adgangskode, QStringLiteral("ny42"));
    EXPECT_EQ(igen.Tilstand.PosteringsAntal, 3);
}

// A set object starts empty and shares nothing with another one.
TEST(TRegnskabTest, StartsEmptyAndKeepsItsOwnState) {
    TRegnskab a, b;
    EXPECT_FALSE(a.Aaben);
    EXPECT_TRUE(a.Mappe().isEmpty());
    EXPECT_FALSE(a.Tilstand.Skrivebeskyttet);
    EXPECT_FALSE(a.Tilstand.NytAarTilknyttet);
    EXPECT_EQ(a.Tilstand.PosteringsAntal, 0);
    EXPECT_TRUE(a.Kort.KortListe.isEmpty());
    EXPECT_TRUE(a.Kort.BrugteKortnr.isEmpty());

    a.Tilstand.PosteringsAntal = 42;
    a.Kort.BrugteKortnr.add(QStringLiteral("7"));
    a.Adgangskode = QStringLiteral("hemlig");
    EXPECT_EQ(a.Tilstand.PosteringsAntal, 42);
    EXPECT_TRUE(a.Kort.BrugteKortnr.contains(QStringLiteral("7")));
    EXPECT_EQ(b.Tilstand.PosteringsAntal, 0);
    EXPECT_FALSE(b.Kort.BrugteKortnr.contains(QStringLiteral("7")));
    EXPECT_TRUE(b.Adgangskode.isEmpty());

    // Emptied, it is as new.
    RydRegnskabsvisning(a);
    EXPECT_EQ(a.Tilstand.PosteringsAntal, 0);
    EXPECT_TRUE(a.Kort.BrugteKortnr.isEmpty());
    EXPECT_TRUE(a.Adgangskode.isEmpty());
}

} // namespace
