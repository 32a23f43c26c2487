// Sets in the old record formats (65-byte postings, 63-byte document headers, "poster.dat"): the
// records converted field by field, and a set converted whole or not at all when it is opened.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/saetfiler.h"
#include "common/record_fixtures.h"
#include "common/standard_set.h"
#include "cards_items/card_file.h"
#include "cards_items/item_records.h"
#include "common/kill_at_call.h"
#include "foundation/comma_text.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "ledger/integrity.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/balances.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/old_format.h"
#include "lifecycle/open_set.h"
#include "sets/control_file.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

template <typename T> void put(QByteArray& b, int offset, T v) {
    qToLittleEndian<T>(v, b.data() + offset);
}

void putDouble(QByteArray& b, int offset, double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    put<quint64>(b, offset, bits);
}

void putTekst(QByteArray& b, int offset, const QByteArray& tekst) {
    b[offset] = char(tekst.size());
    std::memcpy(b.data() + offset + 1, tekst.constData(), size_t(tekst.size()));
}

// One old posting record, laid out byte by byte as the old program wrote it; the two unused bytes
// at the end carry rubbish that must not come through.
QByteArray gammelPost(double dato, quint32 bilag, const QByteArray& tekst, qint32 konto, qint32 beloeb,
                      qint32 moms, quint32 nr, quint16 id) {
    QByteArray b(65, '\0');
    putDouble(b, 0, dato);
    put<quint32>(b, 8, bilag);
    putTekst(b, 12, tekst);
    put<qint32>(b, 45, konto);
    put<qint32>(b, 49, beloeb);
    put<qint32>(b, 53, moms);
    put<quint32>(b, 57, nr);
    put<quint16>(b, 61, id);
    b[63] = char(0xAB);
    b[64] = char(0xCD);
    return b;
}

// The 96-byte record the old one must become.
QByteArray nyPost(double dato, quint32 bilag, const QByteArray& tekst, qint32 konto, qint64 beloeb,
                  qint64 moms, quint32 nr, quint16 id) {
    QByteArray b(96, '\0');
    putDouble(b, 0, dato);
    put<quint32>(b, 8, bilag);
    putTekst(b, 12, tekst);
    put<qint32>(b, 56, konto);
    put<qint64>(b, 64, beloeb);
    put<qint64>(b, 72, moms);
    put<quint32>(b, 80, nr);
    put<quint16>(b, 84, id);
    return b; // the case at 88 is 0
}

QByteArray gammelFaktura(qint32 nr, qint32 id, qint32 moms, qint32 brutto, qint32 saldo,
                         const QByteArray& valuta, qint32 konto) {
    QByteArray b(63, '\0');
    put<qint32>(b, 0, nr);
    put<qint32>(b, 4, id);
    put<quint32>(b, 8, 4000000001u);
    putDouble(b, 12, 45700);
    putDouble(b, 20, 45714.5);
    put<qint32>(b, 28, moms);
    put<qint32>(b, 32, brutto);
    put<qint32>(b, 36, saldo);
    putDouble(b, 40, 745.25);
    putTekst(b, 48, valuta);
    put<qint32>(b, 52, konto);
    for (int i = 0; i < 6; ++i)
        b[56 + i] = char(1 + i); // Type, Sprog, Paamindelse, Rykker1, Rykker2, Flag
    b[62] = char(0xEE);
    return b;
}

QByteArray nyFaktura(qint32 nr, qint32 id, qint64 moms, qint64 brutto, qint64 saldo, const QByteArray& valuta,
                     quint32 konto) {
    QByteArray b(76, '\0');
    put<qint32>(b, 0, nr);
    put<qint32>(b, 4, id);
    put<quint32>(b, 8, 4000000001u);
    putDouble(b, 12, 45700);
    putDouble(b, 20, 45714.5);
    put<qint64>(b, 28, moms);
    put<qint64>(b, 36, brutto);
    put<qint64>(b, 44, saldo);
    putDouble(b, 52, 745.25);
    putTekst(b, 60, valuta);
    put<quint32>(b, 64, konto);
    for (int i = 0; i < 6; ++i)
        b[68 + i] = char(1 + i);
    return b; // Inkasso and Udskrevet 0
}

const QByteArray kTekst32 = QByteArray("Husleje for januar og februar \xE6\xF8"); // 32 characters

TEST(GammelPosteringTest, RecordsBecomeTheNewRecordsFieldByField) {
    ASSERT_EQ(kTekst32.size(), 32);
    const QByteArray gamle = gammelPost(45678.5, 17, kTekst32, 1010, -1234567, -246913, 4000000000u, 65535) +
                             gammelPost(45679, 0, "", 5820, 2147483647, 0, 2, 0);
    const QByteArray forventet = nyPost(45678.5, 17, kTekst32, 1010, -1234567, -246913, 4000000000u, 65535) +
                                 nyPost(45679, 0, "", 5820, 2147483647, 0, 2, 0);
    EXPECT_EQ(KonverterPosteringsbytes(gamle, QStringLiteral("1010.dat")).toHex(), forventet.toHex());

    const QByteArray gamleFakturaer = gammelFaktura(12, 7, -2500, -12500, -100, "EUR", -1) +
                                      gammelFaktura(13, 8, 2147483647, 5, 0, "", 20001);
    const QByteArray nyeFakturaer = nyFaktura(12, 7, -2500, -12500, -100, "EUR", 0xFFFFFFFFu) +
                                    nyFaktura(13, 8, 2147483647, 5, 0, "", 20001);
    EXPECT_EQ(KonverterFakturabytes(gamleFakturaer, QStringLiteral("fakturaer_s.dat")).toHex(),
              nyeFakturaer.toHex());
}

TEST(GammelPosteringTest, DamagedOldFilesAreRefusedWithTheFileNamed) {
    struct Tilfaelde {
        const char* navn;
        QByteArray bytes;
        bool poster;
    };
    QByteArray forLang = gammelPost(45678, 1, "x", 1010, 1, 0, 1, 0);
    forLang[12] = char(33);
    QByteArray forLangValuta = gammelFaktura(1, 1, 0, 0, 0, "DKK", 1);
    forLangValuta[48] = char(4);
    const Tilfaelde tilfaelde[] = {
        {"ikke et helt antal poster", gammelPost(45678, 1, "x", 1010, 1, 0, 1, 0) + "xyz", true},
        {"tekst over 32 tegn", forLang, true},
        {"ikke et helt antal bilag", gammelFaktura(1, 1, 0, 0, 0, "DKK", 1).left(60), false},
        {"valuta over 3 tegn", forLangValuta, false},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        try {
            if (t.poster)
                KonverterPosteringsbytes(t.bytes, QStringLiteral("/data/1/1010.dat"));
            else
                KonverterFakturabytes(t.bytes, QStringLiteral("/data/1/fakturaer_s.dat"));
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("/data/1/"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("kan ikke konverteres")))
                << e.message().toStdString();
        }
    }
}

// A set made from the standard chart, then put back into the old format: two posting files of old
// records, the sales document file, "poster.dat" and a control file of the old kind (no version
// record) that records the old sizes.
struct GammeltRegnskabTest : ::testing::Test {
    test::TempEnvironment env;
    QString mappe;
    qint64 drift = 0, status = 0;
    const QString navn = QStringLiteral("Gammel ApS");

    void SetUp() override {
        globals().DataMappe = env.dataFolder();
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(navn, env.dataFolder(), 45658, 46022, QStringLiteral("DKK"));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        QFile f(mappe + QStringLiteral("regnskab.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Firmanavn=Gammel ApS\r\n");
        f.close();

        TKontoArray tabel;
        IndlaesKontoArray(mappe, QString(), tabel);
        for (const TKontoRaekke& r : tabel) {
            if (r[kaSumFra] != -1) continue;
            if (r[kaType] == 0 && drift == 0) drift = r[kaKonto];
            if (r[kaType] == 1 && status == 0) status = r[kaKonto];
        }
        ASSERT_NE(drift, 0);
        ASSERT_NE(status, 0);
        skriv(fil(drift), gammelPost(45700, 1, kTekst32, qint32(drift), -1234567, -246913, 1, 1) +
                              gammelPost(45701, 2, "Salg", qint32(drift), -100, 0, 3, 2));
        skriv(fil(status), gammelPost(45700, 1, kTekst32, qint32(status), 1234567, 0, 2, 1) +
                               gammelPost(45701, 2, "Salg", qint32(status), 100, 0, 4, 2));
        skriv(QStringLiteral("fakturaer_s.dat"), gammelFaktura(12, 7, -2500, -12500, -100, "EUR", 20001));
        skriv(QStringLiteral("poster.dat"), QByteArray("gammelt"));
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("AntalPoster"), QStringLiteral("4"));
        std::vector<TKontrolRec> kontrol{
            KontrolPasswordRecord(QString()), {qint32(drift), 130, 0, 0}, {qint32(status), 130, 0, 0}};
        skriv(QStringLiteral("konti.dat"), KontrolRecordsTilBytes(kontrol));
    }

    // Two debtors with cards, their old 65-byte records in "debkredposter.dat" and their balances
    // on the cards, as the old program left them: customer 1 owes 1.000,00, customer 2 500,00.
    void medKortOgDebitorposter() const {
        skriv(QStringLiteral("debkredposter.dat"), gammelPost(45700, 1, "Faktura", 100001, 125000, 0, 1, 0) +
                                                       gammelPost(45701, 2, "Faktura", 100002, 50000, 0, 2, 0) +
                                                       gammelPost(45710, 3, "Indbetaling", 100001, -25000, 0, 3, 0));
        const QStringList kort{
            test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde 1"}, {KfDebitornr, "100001"}, {KfDebitor, "1"},
                            {KfKreditor, "0"}, {KfDebSaldo, "1.000,00"}}),
            test::Kortpost({{KfNr, "2"}, {KfNavn, "Kunde 2"}, {KfDebitornr, "100002"}, {KfDebitor, "1"},
                            {KfKreditor, "0"}, {KfDebSaldo, "500,00"}})};
        skriv(QStringLiteral("kartotek.dat"), test::Ansi(kort.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        skriv(QStringLiteral("kortnr.dat"), "1\r\n2\r\n");
        skriv(QStringLiteral("dkkonti.dat"), "100001\r\n100002\r\n");
    }

    QString fil(qint64 konto) const { return QString::number(konto) + QStringLiteral(".dat"); }
    void skriv(const QString& navnet, const QByteArray& bytes) const {
        QFile f(mappe + navnet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QMap<QString, QByteArray> filer() const {
        QMap<QString, QByteArray> ud = test::FilerIMappe(mappe);
        ud.remove(kRegnskabsLaasfil);
        return ud;
    }

    AabningsResultat aabn(TRegnskab& r, ScriptetSvarer& svarer, const KonverteringsKopi& kopi = {}) {
        int version = 0;
        QString kode;
        if (!ForberedAabning(mappe, navn, false, version, svarer, &kode, kopi)) return {};
        r.Adgangskode = kode;
        return AabnRegnskab(navn, mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer, kopi);
    }
};

TEST_F(GammeltRegnskabTest, OpeningConvertsEveryFileAndWritesTheControlFileAnew) {
    TRegnskab r;
    ScriptetSvarer svarer;
    svarer.svar(IDYES); // a backup first
    QString kopiNavn, kopiMappe;
    TBUFileVersion kopiFormat = buFileVer5;
    const AabningsResultat res = aabn(r, svarer, [&](const QString& n, const QString& m, TBUFileVersion f) {
        kopiNavn = n;
        kopiMappe = m;
        kopiFormat = f;
        return true;
    });
    ASSERT_TRUE(res.aabnet) << svarer.beskeder().join(u'\n').toStdString();
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt().front().titel, QStringLiteral("Konvertering af filer"));
    EXPECT_EQ(svarer.spurgt().front().flag & 0xF, unsigned(MB_YESNO));
    EXPECT_TRUE(svarer.spurgt().front().tekst.endsWith(QStringLiteral(
        "Ønsker du at oprette en sikkerhedskopi af regnskabet, før konverteringen foretages?")));
    EXPECT_EQ(kopiNavn, navn);
    EXPECT_EQ(kopiMappe, mappe);
    EXPECT_EQ(kopiFormat, buFileVer1);

    const QMap<QString, QByteArray> nu = filer();
    EXPECT_EQ(nu.value(fil(drift)).toHex(),
              (nyPost(45700, 1, kTekst32, qint32(drift), -1234567, -246913, 1, 1) +
               nyPost(45701, 2, "Salg", qint32(drift), -100, 0, 3, 2))
                  .toHex());
    EXPECT_EQ(nu.value(QStringLiteral("fakturaer_s.dat")).toHex(),
              nyFaktura(12, 7, -2500, -12500, -100, "EUR", 20001).toHex());
    EXPECT_FALSE(nu.contains(QStringLiteral("fakturaer_k.dat")));
    EXPECT_FALSE(nu.contains(QStringLiteral("debkredposter.dat")));
    EXPECT_FALSE(nu.contains(QStringLiteral("poster.dat")));
    for (const QString& n : nu.keys())
        EXPECT_FALSE(n.endsWith(QStringLiteral(".konv")) || n == QStringLiteral("konvertering.igang"))
            << n.toStdString();

    // The control file records the new sizes, in the current version.
    bool ok = false;
    const std::vector<test::RaaKontrolpost> kontrol =
        test::LaesKontrolfil(mappe + QStringLiteral("konti.dat"), &ok);
    ASSERT_TRUE(ok);
    QMap<qint32, qint32> stoerrelser;
    for (const test::RaaKontrolpost& p : kontrol)
        if (p.Konto > 0) stoerrelser[p.Konto] = p.Filstoerrelse;
    EXPECT_EQ(stoerrelser.value(qint32(drift)), 192);
    EXPECT_EQ(stoerrelser.value(qint32(status)), 192);
    EXPECT_EQ(r.Tilstand.PosteringsAntal, 4);
}

// "Ja" to the backup before the conversion, and the backup is not made (it failed, the user stopped
// it, or there is no way to make one): nothing is converted, the user is told, the set stays closed.
TEST_F(GammeltRegnskabTest, ABackupAskedForAndNotMadeConvertsNothing) {
    const QMap<QString, QByteArray> foer = filer();
    struct Tilfaelde {
        const char* hvad;
        KonverteringsKopi kopi;
        QStringList beskeder; // the boxes with OK only, in order
    };
    const QString ikkeLavet = QStringLiteral(
        "Sikkerhedskopien blev ikke oprettet, og regnskabet er derfor hverken konverteret eller åbnet.\r\r"
        "Åbn regnskabet igen for at prøve på ny, eller vælg \"Nej\" for at konvertere uden sikkerhedskopi.");
    const Tilfaelde tilfaelde[] = {
        {"the backup failed", [](const QString&, const QString&, TBUFileVersion) { return false; }, {ikkeLavet}},
        {"the backup dialog closed",
         [](const QString&, const QString&, TBUFileVersion) -> bool { throw AbortError(); },
         {ikkeLavet}},
        {"the archive could not be written",
         [](const QString&, const QString&, TBUFileVersion) -> bool { throw FileError(QStringLiteral("Disken er fuld.")); },
         {QStringLiteral("Disken er fuld."), ikkeLavet}},
        {"no backup to make", {}, {ikkeLavet}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        TRegnskab r;
        ScriptetSvarer svarer;
        svarer.svar(IDYES); // a backup first
        EXPECT_FALSE(aabn(r, svarer, t.kopi).aabnet);
        ASSERT_FALSE(svarer.spurgt().empty());
        EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Konvertering af filer"));
        EXPECT_EQ(svarer.beskeder().mid(1), t.beskeder) << svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(filer() == foer) << "converted without the backup the user asked for";
        EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("konvertering.fortryd")));
    }
}

// The cards and the debtors' records of an old set: its files are converted before anything reads
// them as the current records, so the opening asks the conversion question and nothing else, and
// every card keeps its number, name, debtor number and balance.
TEST_F(GammeltRegnskabTest, CardsAndDebtorRecordsOpenWithoutADamageQuestion) {
    medKortOgDebitorposter();
    const QStringList kortFoer = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
    TRegnskab r;
    ScriptetSvarer svarer;
    svarer.svar(IDNO); // no backup first
    ASSERT_TRUE(aabn(r, svarer).aabnet) << svarer.beskeder().join(u'|').toStdString();
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Konvertering af filer"));
    for (const BeskedSpoergsmaal& s : svarer.spurgt())
        EXPECT_NE(s.titel, QStringLiteral("Beskadigede filer")) << s.tekst.toStdString();
    ASSERT_EQ(r.Kort.KortListe.size(), kortFoer.size());
    for (const QString& foer : kortFoer) {
        const int i = FindLinjeMedNr(HentFelt(foer, KfNr).toInt(), r.Kort.KortListe);
        ASSERT_GE(i, 0) << foer.toStdString();
        for (int felt : {int(KfNavn), int(KfDebitornr), int(KfDebSaldo)})
            EXPECT_EQ(HentFelt(r.Kort.KortListe[i], felt), HentFelt(foer, felt)) << foer.toStdString();
    }
    EXPECT_EQ(filer().value(QStringLiteral("debkredposter.dat")).toHex(),
              (nyPost(45700, 1, "Faktura", 100001, 125000, 0, 1, 0) + nyPost(45701, 2, "Faktura", 100002, 50000, 0, 2, 0) +
               nyPost(45710, 3, "Indbetaling", 100001, -25000, 0, 3, 0))
                  .toHex());
    // The conversion was accepted with the opening: no copy of the old files is left.
    EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("konvertering.fortryd")));
}

// A set that is not opened after all once its files were converted gets its old files back, every
// byte: when the user declines a damage found in the converted files ("Nej"), and when the opening
// stopped after the check (the program killed, or the open set not closed) before the set was opened.
TEST_F(GammeltRegnskabTest, ASetNotOpenedAfterItsConversionGetsItsOldFilesBack) {
    medKortOgDebitorposter();
    const QMap<QString, QByteArray> hele = filer();
    // Customer 2's card cut off: its records name a debtor without a card.
    skriv(QStringLiteral("kartotek.dat"), test::Ansi(test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat")).first() +
                                                    QStringLiteral("\r\n")));
    const QMap<QString, QByteArray> foer = filer();
    {
        TRegnskab r;
        ScriptetSvarer nej;
        nej.svar(IDNO); // no backup first
        nej.svar(IDNO); // leave the damaged set closed
        EXPECT_FALSE(aabn(r, nej).aabnet);
        ASSERT_EQ(nej.spurgt().size(), 2u) << nej.beskeder().join(u'|').toStdString();
        EXPECT_EQ(nej.spurgt()[1].titel, QStringLiteral("Beskadigede filer"));
        EXPECT_TRUE(nej.spurgt()[1].tekst.contains(QStringLiteral("100002"))) << nej.spurgt()[1].tekst.toStdString();
        EXPECT_TRUE(filer() == foer) << "Nej left the set converted";
        EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("konvertering.fortryd")));
    }

    for (auto it = hele.begin(); it != hele.end(); ++it)
        skriv(it.key(), it.value());
    {
        int version = 0;
        ScriptetSvarer svarer;
        ASSERT_TRUE(ForberedAabning(mappe, navn, false, version, svarer)) << svarer.beskeder().join(u'|').toStdString();
        EXPECT_FALSE(filer().contains(QStringLiteral("poster.dat")));
    }
    // The next opening finds the old files as they were when it converts them again, and opens.
    QMap<QString, QByteArray> vedKonverteringen;
    SaetKonverteringsKrog([&](const QString&) {
        if (vedKonverteringen.isEmpty()) vedKonverteringen = filer();
    });
    TRegnskab r;
    ScriptetSvarer svarer;
    const bool aabnet = aabn(r, svarer).aabnet;
    SaetKonverteringsKrog({});
    ASSERT_TRUE(aabnet) << svarer.beskeder().join(u'|').toStdString();
    // (status.dat holds besides the record of the card file the first check found whole.)
    QMap<QString, QByteArray> gamle = hele;
    gamle.remove(QStringLiteral("status.dat"));
    vedKonverteringen.remove(QStringLiteral("status.dat"));
    EXPECT_TRUE(vedKonverteringen == gamle) << "the conversion left behind was not taken back";
    EXPECT_FALSE(filer().contains(QStringLiteral("poster.dat")));
    EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("konvertering.fortryd")));
}

// status.dat cut inside its last line in a set still in the old format: "Ja" counts the postings and
// the counters again from the old records and document headers, so the opening finds the count
// right, then and after.
TEST_F(GammeltRegnskabTest, AStatusRepairCountsTheOldRecords) {
    {
        QFile f(mappe + QStringLiteral("status.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Id=");
    }
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        svarer.svar(IDYES); // repair status.dat
        svarer.svar(IDNO);  // no backup before the conversion
        ASSERT_TRUE(aabn(r, svarer).aabnet) << svarer.beskeder().join(u'|').toStdString();
        ASSERT_FALSE(svarer.spurgt().empty());
        EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Beskadigede filer"));
        EXPECT_EQ(r.Tilstand.PosteringsAntal, 4);
        const QMap<QString, QString> status = test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"));
        EXPECT_EQ(status.value(QStringLiteral("AntalPoster")), QStringLiteral("4"));
        // The record with the highest serial (4) has line Id 2 and voucher number 2.
        EXPECT_EQ(status.value(QStringLiteral("Id")), QStringLiteral("2"));
        EXPECT_EQ(status.value(QStringLiteral("Bilagsnr")), QStringLiteral("2"));
        // And the number of the last invoice, from the old document headers.
        EXPECT_EQ(status.value(QStringLiteral("SidsteFaktura")), QStringLiteral("12"));
        r.Laas.frigiv();
    }
    TRegnskab igen;
    ScriptetSvarer intet;
    ASSERT_TRUE(aabn(igen, intet).aabnet) << intet.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
}

TEST_F(GammeltRegnskabTest, AfterARestoreTheConversionIsToldWithoutAQuestion) {
    ScriptetSvarer svarer;
    const TKonverteringsUdfald u = KonverterGammeltFormat(navn, mappe, true, QString(), svarer);
    EXPECT_TRUE(u.fundet);
    EXPECT_TRUE(u.konverteret);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].flag & 0xF, unsigned(MB_OK));
    EXPECT_EQ(
        svarer.spurgt()[0].tekst,
        QStringLiteral("Regnskabet indeholder filer i gammelt format, som skal konverteres, før regnskabet "
                       "åbnes.\r\rBEMÆRK! Efter konvertering kan regnskabet ikke åbnes i en ældre version af "
                       "Kvistborg."));
    EXPECT_FALSE(KonverterGammeltFormat(navn, mappe, true, QString(), svarer).fundet);
}

// A conversion that fails half-way, whether a file turns out damaged or writing stops, leaves every
// file of the set as it was, and the set is not opened.
TEST_F(GammeltRegnskabTest, AFailureHalfWayLeavesTheOldFilesAndRefusesTheSet) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(GammeltRegnskabTest&)> forbered;
    };
    const Tilfaelde tilfaelde[] = {
        {"fakturafil beskadiget",
         [](GammeltRegnskabTest& t) { t.skriv(QStringLiteral("fakturaer_s.dat"), QByteArray(62, 'x')); }},
        {"skrivningen stopper ved fakturafilen",
         [](GammeltRegnskabTest&) {
             SaetKonverteringsKrog([](const QString& f) {
                 if (f.endsWith(QStringLiteral("fakturaer_s.dat")))
                     throw FileError(QStringLiteral("Filen fakturaer_s.dat kan ikke skrives."));
             });
         }},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        SetUp();
        t.forbered(*this);
        const QMap<QString, QByteArray> foer = filer();
        TRegnskab r;
        ScriptetSvarer svarer;
        svarer.svar(IDNO);
        const AabningsResultat res = aabn(r, svarer);
        SaetKonverteringsKrog({});
        EXPECT_FALSE(res.aabnet);
        EXPECT_FALSE(r.Aaben);
        EXPECT_EQ(filer(), foer);
        ASSERT_FALSE(svarer.spurgt().empty());
        EXPECT_TRUE(svarer.spurgt().back().tekst.startsWith(QStringLiteral(
            "Der skete en fejl under konverteringen af det nye regnskab. Luk Kvistborg, gendan "
            "regnskabet fra din sidste sikkerhedskopi og  forsøg igen.")));
        EXPECT_TRUE(svarer.spurgt().back().tekst.contains(QStringLiteral("fakturaer_s.dat")));
    }
}

// A conversion that stopped after all its new files were written (the marker names them) is
// completed by the next opening, before the set is checked.
TEST_F(GammeltRegnskabTest, AConversionStoppedAfterItsNewFilesIsCompletedAtTheNextOpening) {
    const QByteArray gamleDrift = test::laesFil(mappe + fil(drift));
    skriv(fil(drift) + QStringLiteral(".konv"), KonverterPosteringsbytes(gamleDrift, fil(drift)));
    // The status account's file was already renamed when the stop came.
    skriv(fil(status), KonverterPosteringsbytes(test::laesFil(mappe + fil(status)), fil(status)));
    skriv(QStringLiteral("konvertering.igang"),
          (fil(drift) + QStringLiteral("\r\n") + fil(status)).toLatin1() + "\r\n");
    // The documents were converted and renamed before the stop too.
    skriv(QStringLiteral("fakturaer_s.dat"),
          KonverterFakturabytes(test::laesFil(mappe + QStringLiteral("fakturaer_s.dat")), QStringLiteral("fakturaer_s.dat")));

    TRegnskab r;
    ScriptetSvarer svarer;
    ASSERT_TRUE(aabn(r, svarer).aabnet) << svarer.beskeder().join(u'\n').toStdString();
    const QMap<QString, QByteArray> nu = filer();
    EXPECT_EQ(nu.value(fil(drift)).size(), 192);
    EXPECT_EQ(nu.value(fil(status)).size(), 192);
    EXPECT_FALSE(nu.contains(QStringLiteral("poster.dat")));
    EXPECT_FALSE(nu.contains(QStringLiteral("konvertering.igang")));
    EXPECT_FALSE(nu.contains(fil(drift) + QStringLiteral(".konv")));
    // Nothing was left to convert, so nothing was asked.
    for (const BeskedSpoergsmaal& s : svarer.spurgt())
        EXPECT_NE(s.titel, QStringLiteral("Konvertering af filer"));
}

} // namespace

namespace {

// The files of the set below its folder but the lock file, a file's record in status.dat by its
// size only (its file number differs from one writing to the next).
QMap<QString, QByteArray> gammelSaetsFiler(const QString& mappe) {
    QMap<QString, QByteArray> f = test::FilerIMappe(mappe);
    f.remove(kRegnskabsLaasfil);
    QByteArray status;
    for (QByteArray linje : f.value(QStringLiteral("status.dat")).split('\n')) {
        if (linje.startsWith("Filkontrol_")) linje.truncate(linje.indexOf(';'));
        status += linje + '\n';
    }
    f[QStringLiteral("status.dat")] = status;
    // The control file by the sizes it records: its password record is scrambled anew at each
    // writing.
    if (f.contains(QStringLiteral("konti.dat"))) {
        bool ok = false;
        QByteArray kontrol;
        for (const test::RaaKontrolpost& p : test::LaesKontrolfil(mappe + QStringLiteral("konti.dat"), &ok))
            kontrol += p.Konto > 0 ? QByteArray::number(p.Konto) + ':' + QByteArray::number(p.Filstoerrelse) + '\n'
                                   : QByteArray("-\n");
        f[QStringLiteral("konti.dat")] = ok ? kontrol : QByteArray("ulæselig");
    }
    return f;
}

void gendanGammeltSaet(const QString& mappe, const QMap<QString, QByteArray>& filer) {
    ASSERT_TRUE(QDir(mappe).removeRecursively());
    for (auto it = filer.cbegin(); it != filer.cend(); ++it) {
        const QString sti = mappe + it.key();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(sti).absolutePath()));
        QFile f(sti);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(it.value()), it.value().size());
    }
}

} // namespace

// The first opening of an old set (the conversion without a backup, then the upgrades of a set
// last opened by 2.5.0), killed right before each of its calls that change a file of the set: the
// next opening asks at most the conversion's own question, finds no damage, leaves no file of a
// writer or of the conversion behind, and leaves the set as one whole first opening does.
TEST_F(GammeltRegnskabTest, AFirstOpeningKilledAtEveryCallIsConvertedAndUpgradedWholeByTheNext) {
    medKortOgDebitorposter();
    GemVarer(mappe, {test::Varepost({{0, QStringLiteral("B2")}, {5, QStringLiteral("1")}}),
                     test::Varepost({{0, QStringLiteral("A1")}, {5, QStringLiteral("1")}})});
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteVer"), QStringLiteral("2.5.0.0"));
    // The counters the old program kept for its postings and documents.
    for (const auto& [noegle, vaerdi] :
         {std::pair{"SidsteFaktura", "12"}, {"SidsteSFakID", "7"}, {"HoejesteFak", "12"}, {"Id", "2"}, {"Bilagsnr", "2"},
          {"BSBogf1_SidsteNr", "2"}, {"FoersteDato", "45700"}, {"SidsteDato", "45701"}, {"SidsteBF", "45701"},
          {"PostDato", "45701"}})
        SkrivStatusVaerdiIMappe(mappe, QString::fromLatin1(noegle), QString::fromLatin1(vaerdi));
    QFile::remove(mappe + QStringLiteral("importer.dat"));
    const QMap<QString, QByteArray> start = test::FilerIMappe(mappe);
    const QString data = env.dataFolder();
    const auto aabnHelt = [this, data](ScriptetSvarer& svar) {
        for (int i = 0; i < 4; ++i)
            svar.svar(IDNO); // no backup before the conversion
        int version = 0;
        QString kode;
        if (!ForberedAabning(mappe, navn, false, version, svar, &kode)) return false;
        TRegnskab r;
        r.Adgangskode = kode;
        return AabnRegnskab(navn, mappe, false, r, {data, QStringLiteral("5.0.0.1")}, svar).aabnet;
    };
    const auto kunKonverteringen = [](const ScriptetSvarer& svar) {
        for (const auto& s : svar.spurgt())
            if (s.titel != QStringLiteral("Konvertering af filer")) return false;
        return true;
    };
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(mappe, -1, [&] {
        ScriptetSvarer svar;
        const bool aabnet = aabnHelt(svar);
        return aabnet && svar.spurgt().size() == 1 && kunKonverteringen(svar)
                   ? QByteArray("1")
                   : QByteArray::number(svar.spurgt().size()) + svar.beskeder().join(u'|').toUtf8();
    });
    ASSERT_TRUE(hel.afsluttet);
    ASSERT_EQ(hel.svar.toStdString(), "1");
    const QMap<QString, QByteArray> efter = gammelSaetsFiler(mappe);
    EXPECT_FALSE(efter.contains(QStringLiteral("poster.dat")));
    EXPECT_TRUE(efter.contains(QStringLiteral("importer.dat")));
    const QStringList varer = LaesTekstfil(mappe + QStringLiteral("varer.dat"));
    ASSERT_EQ(varer.size(), 2);
    EXPECT_EQ(HentFelt(varer[0], 0), QStringLiteral("A1"));
    EXPECT_EQ(HentFelt(varer[0], 5), QStringLiteral("0"));
    int hele = 0;
    for (int ved = 0; ved < hel.kald; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
        gendanGammeltSaet(mappe, start);
        if (HasFatalFailure()) break;
        const test::DraebUdfald u = test::KoerOgDraebVedKald(mappe, ved, [&] {
            ScriptetSvarer svar;
            return QByteArray(aabnHelt(svar) ? "1" : "0");
        });
        EXPECT_TRUE(u.draebt);
        ScriptetSvarer svar;
        EXPECT_TRUE(aabnHelt(svar)) << svar.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(kunKonverteringen(svar)) << svar.beskeder().join(u'|').toStdString();
        EXPECT_EQ(FindBeskadigelser(mappe).tekst(), QString());
        const QMap<QString, QByteArray> nu = gammelSaetsFiler(mappe);
        QStringList forskelle;
        for (const QString& n : nu.keys() + efter.keys())
            if (nu.value(n) != efter.value(n) || nu.contains(n) != efter.contains(n)) forskelle << n;
        forskelle.removeDuplicates();
        EXPECT_TRUE(forskelle.isEmpty()) << "differs in: " << forskelle.join(u' ').toStdString();
        hele += forskelle.isEmpty();
    }
    EXPECT_GT(hele, 100);
}
