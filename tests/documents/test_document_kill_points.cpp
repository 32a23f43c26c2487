// Orders made by an import, documents deleted from the list, activities added to an order and an
// order stored again from the editor, with the program killed right before each of its calls that
// change a file of the set, or on a disk that fills up: the next opening asks nothing, finds no
// damage and finds the set as before the step or as after it, never a lines or texts entry that no
// header names, nor an item's reservation or an activity's link that the documents do not hold.
// The orders hold a stock item and activities, so the item and activity files are written with
// the documents.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/item_records.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/activity_orders.h"
#include "common/filforskelle.h"
#include "common/full_disk.h"
#include "common/kill_at_call.h"
#include "common/order_fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "documents/document_saving.h"
#include "documents/orders.h"
#include "exchange/order_import.h"
#include "foundation/text_file.h"
#include "ledger/engine_fixture.h"
#include "ledger/integrity.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

namespace kvist {
namespace {

using Filer = std::map<QString, QByteArray>;
constexpr double kDraebIDag = 45810; // 2 June 2025

// An order import's row for card 1: the item (may be empty), text, quantity, price and activity.
QStringList draebRaekke(const char* vare, const char* tekst, const char* antal, const char* pris,
                        const char* aktivitet = "") {
    QStringList r(OrdreImportKolonner, QString(kIkkeAngivet));
    r[0] = QStringLiteral("1");
    if (*vare) r[2] = QString::fromLatin1(vare);
    r[3] = QString::fromUtf8(tekst);
    r[5] = QString::fromLatin1(antal);
    r[7] = QString::fromLatin1(pris);
    if (*aktivitet) r[21] = QString::fromLatin1(aktivitet);
    return r;
}

// An invoiceable hourly activity of card 1 on item V1.
QString draebAktivitet(int nr) {
    QStringList f(16);
    f[akNr] = QString::number(nr);
    f[akNavn] = QStringLiteral("Montage %1").arg(nr);
    f[akStart] = FloatToStr(kDraebIDag + 8.0 / 24);
    f[akSlut] = FloatToStr(kDraebIDag + 10.0 / 24);
    f[akVare] = QStringLiteral("V1");
    f[akDebitor] = QStringLiteral("1");
    f[akFlag] = QStringLiteral("001000");
    return SkrivKommatekst(f);
}

// What the documents hang on, read from the set's files: the item's reserved quantity and each
// activity's transfer mark and order.
struct DraebBinding {
    QString reserveret;
    QStringList links;
    bool operator==(const DraebBinding&) const = default;
};

std::ostream& operator<<(std::ostream& o, const DraebBinding& b) {
    return o << "reserved " << b.reserveret.toStdString() << ", activities " << b.links.join(u' ').toStdString();
}

class BilagsdraebTest : public ::testing::Test {
protected:
    test::AabentSaet s;

    void SetUp() override {
        TRegnskab& r = *s.regnskab;
        r.Kort.KortListe = {
            test::Kortpost({{0, "1"}, {1, "Kunde"}, {19, "100123"}, {21, "1"}, {22, "0"}, {23, "0,00"}, {25, "0,00"}})};
        r.Kort.BrugteKortnr.add(QStringLiteral("1"));
        r.Kort.BrugteDebKredKonti.add(QStringLiteral("100123"));
        GemKortfiler(s.mappe, QString(), r.Kort);
        // A stock item, 10 on stock, and three activities on it, as the program writes them.
        GemVarer(s.mappe, {test::Varepost({{0, "V1"}, {1, "Skrue"}, {2, "stk"}, {3, "12,50"}, {15, "10"},
                                           {16, "0"}, {17, "0"}, {31, "111"}})});
        AktivitetLister a;
        a.AktivitetListe = {draebAktivitet(1), draebAktivitet(2), draebAktivitet(3)};
        GemAktiviteter(s.mappe, a);
    }

    // The set read as the opening reads it, then the order context over it, with the window's
    // hooks for the activities.
    TOrdreKontekst kontekst() {
        TRegnskab& r = *s.regnskab;
        QStringList fejl;
        EXPECT_TRUE(IndlaesBilag(s.mappe, r.Salgsbilag, r.Koebsbilag, r.Bilagstekster, fejl)) << fejl.join(u'|').toStdString();
        r.Varer = VareLister{};
        r.Varer.VareListe = LaesTekstfil(s.mappe + QStringLiteral("varer.dat"));
        IndlaesAktiviteter(s.mappe, r.Aktiviteter);
        TOrdreKontekst k = test::OrdreKontekstOver(r, s.mappe, kDraebIDag);
        k.GemSidsteBilagId = [this](int art, qint32 id) { GemSidsteBilagId(id, art, s.mappe, {}); };
        k.OpdaterAktiviteter = [&r](qint32 id, qint64 nr, const QString& gamle, const QString& nye, bool kredit,
                                    bool faktureret) {
            OpdaterAktiviteterFraBilag(r.Aktiviteter, id, nr, gamle, nye, kredit, faktureret);
        };
        k.Aktivitetsfil = [this, &r](const std::vector<TAktivitetsskift>& skift) {
            return AktivitetsfilEfterBilag(s.mappe, r.Aktiviteter, skift);
        };
        return k;
    }

    int importer(const std::vector<QStringList>& raekker) {
        TOrdreKontekst k = kontekst();
        ScriptetSvarer svar;
        return OpretOrdrerFraLinjer(raekker, 0, true, false, k, svar);
    }

    DraebBinding binding() const {
        DraebBinding b;
        for (const QString& l : LaesTekstfil(s.mappe + QStringLiteral("varer.dat")))
            if (HentFelt(l, 0) == QLatin1String("V1")) b.reserveret = HentFelt(l, 16);
        for (const QString& l : LaesTekstfil(s.mappe + QStringLiteral("aktivitet.dat")))
            b.links << QStringLiteral("%1:%2:%3").arg(HentFelt(l, akNr), AktivitetFlag(l).mid(akfOverfoert - 1, 1),
                                                      HentFelt(l, akOrdre));
        return b;
    }

    // The set's files; a file's record in status.dat by its size only, as its file number and
    // birth differ from one writing to the next.
    Filer filer() const {
        Filer f = s.filer();
        QByteArray status;
        for (const QByteArray& l : f[QStringLiteral("status.dat")].split('\n')) {
            QByteArray linje = l;
            if (linje.startsWith("Filkontrol_")) linje.truncate(linje.indexOf(';'));
            status += linje + '\n';
        }
        f[QStringLiteral("status.dat")] = status;
        return f;
    }

    // The opening's checks, which ask and tell nothing and leave no damage.
    void aabnUdenSpoergsmaal() {
        s.svarer.nulstil();
        int version = 0;
        ASSERT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer))
            << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(s.svarer.spurgt().empty()) << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(FindBeskadigelser(s.mappe).tekst(), QString());
    }

    void gendan(const Filer& filer) {
        for (const QString& f : QDir(s.mappe).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(s.mappe + f));
        for (const auto& [navn, bytes] : filer) {
            QFile f(s.mappe + navn);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
    }

    // How the kills left the set: as before or as after the step, each also counted for the kills
    // that left the step's marker standing (its work then done by the opening).
    struct Udfald {
        int somFoer = 0, somEfter = 0;
        int foerMedMarkoer = 0, efterMedMarkoer = 0;
    };

    // The set as before and as after the step, which is run once whole first; the step's own
    // change of the reservation and the activities is checked (efter).
    struct Ender {
        Filer foer, foerUdenId, efterUdenId;
        DraebBinding bindingFoer, bindingEfter;
        int kald = 0; // the calls of the whole step that change a file of the set
    };
    Ender koerHel(const std::function<bool()>& trin, const DraebBinding& efter) {
        aabnUdenSpoergsmaal();
        Ender e{s.filer(), filer(), {}, binding(), efter};
        const test::DraebUdfald hel = test::KoerOgDraebVedKald(s.mappe, -1, [&] { return QByteArray(trin() ? "1" : "0"); });
        EXPECT_TRUE(hel.afsluttet);
        EXPECT_EQ(hel.svar, "1");
        aabnUdenSpoergsmaal();
        e.efterUdenId = filer();
        EXPECT_NE(e.foerUdenId, e.efterUdenId);
        EXPECT_EQ(binding(), efter);
        EXPECT_NE(e.bindingFoer, efter);
        e.kald = hel.kald;
        return e;
    }

    // After a step cut short: the opening, then the set as before or after, counted in ud.
    void tael(const Ender& e, Udfald& ud) {
        const bool markoer = QFile::exists(s.mappe + kBogfoeringsmarkoer);
        aabnUdenSpoergsmaal();
        const Filer nu = filer();
        const DraebBinding b = binding();
        const bool erFoer = nu == e.foerUdenId && b == e.bindingFoer;
        const bool erEfter = nu == e.efterUdenId && b == e.bindingEfter;
        EXPECT_TRUE(erFoer || erEfter)
            << "differs from before in: " << test::Filforskelle(e.foerUdenId, nu).join(u' ').toStdString()
            << "; from after in: " << test::Filforskelle(e.efterUdenId, nu).join(u' ').toStdString() << "; " << b;
        ud.somFoer += erFoer;
        ud.somEfter += erEfter;
        ud.foerMedMarkoer += erFoer && markoer;
        ud.efterMedMarkoer += erEfter && markoer;
    }

    // Runs the step killed at each of its calls in turn; after each, the opening.
    Udfald hvertKald(const Ender& e, const std::function<bool()>& trin) {
        Udfald ud;
        for (int ved = 0; ved < e.kald; ++ved) {
            SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(e.kald));
            gendan(e.foer);
            if (HasFatalFailure()) break;
            const test::DraebUdfald u = test::KoerOgDraebVedKald(s.mappe, ved, [&] { return QByteArray(trin() ? "1" : "0"); });
            EXPECT_TRUE(u.draebt);
            tael(e, ud);
        }
        return ud;
    }
    Udfald hvertKald(const std::function<bool()>& trin, const DraebBinding& efter) {
        return hvertKald(koerHel(trin, efter), trin);
    }

    // Runs the step on a disk that fills up at each of a row of file sizes, from none to more than
    // any file of the set; after each, the opening.
    Udfald hverFuldDisk(const Ender& e, const std::function<bool()>& trin) {
        Udfald ud;
        for (const rlim_t graense : {0, 100, 200, 400, 800, 1600, 3200, 6400, 1 << 20}) {
            SCOPED_TRACE("files up to " + std::to_string(graense) + " bytes");
            gendan(e.foer);
            if (HasFatalFailure()) break;
            // A step that could write nothing says so by a FileError.
            EXPECT_NE(test::MedFuldDisk(graense,
                                        [&] {
                                            try {
                                                return trin() ? 1 : 0;
                                            } catch (const FileError&) {
                                                return 2;
                                            }
                                        }),
                      -1);
            tael(e, ud);
        }
        return ud;
    }

    // The sales order of the set with that id, as its files hold it.
    TFakturaRec ordre(qint32 id) {
        TOrdreKontekst k = kontekst();
        TFakturaRec rec;
        EXPECT_TRUE(FindFakturaRec(id, *k.Salgsbilag, rec));
        return rec;
    }

    // Activity 3 added to order 1, as the activities page adds it (the hours on item V1 and a text
    // row with the activity's name).
    bool tilfoejAktivitet() {
        TOrdreKontekst k = kontekst();
        const QStringList raekker =
            AktiviteterTilOrdreRaekker({draebAktivitet(3)}, false, QStringLiteral("1"), true, false).Raekker;
        ScriptetSvarer svar;
        TFakturaRec rec;
        QString linjer;
        return FoejRaekkerTilOrdre(1, raekker, k, svar, rec, linjer) && svar.beskeder().isEmpty();
    }

    // Order 1 stored again from the editor: 5 of the item instead of 2, on activity 2 instead of 1,
    // and a note.
    bool gemIgen() {
        TOrdreKontekst k = kontekst();
        TBilagTilGemning g;
        g.Rec = ordre(1);
        g.Eksisterende = true;
        g.OprindeligeLinjer = HentFakturalinjer(1, 0, s.mappe);
        QStringList linjer = LeesKommatekst(g.OprindeligeLinjer);
        QStringList f = LeesKommatekst(linjer[0]);
        f[3] = QStringLiteral("5");
        f[14] = QStringLiteral("2");
        linjer[0] = SkrivKommatekst(f);
        g.Linjer = SkrivKommatekst(linjer);
        EXPECT_TRUE(HentFakturaTekster(1, 0, QString(), *k.Tekster, g.Tekster));
        g.Tekster[2] = QStringLiteral("Leveres mandag");
        ScriptetSvarer svar;
        QString fejl;
        return GemBilag(g, k, {}, svar, fejl) && svar.beskeder().isEmpty();
    }
};

TEST_F(BilagsdraebTest, AnOrderImportKilledAtEveryCallIsUndoneOrWhole) {
    // Documents before, so every file of the side exists; then an order of two lines, the first
    // reserving 2 of the item and taking activity 2.
    ASSERT_EQ(importer({draebRaekke("V1", "Gammel", "1", "5,00", "1")}), 1);
    // Until its marker is gone the making is undone: every kill that leaves it leaves the set as
    // before.
    const Udfald u = hvertKald(
        [this] {
            return importer({draebRaekke("V1", "Skrue", "2", "12,50", "2"), draebRaekke("", "Møtrik", "10", "1,00")}) == 1;
        },
        {QStringLiteral("3"), {"1:1:1", "2:1:2", "3:0:"}});
    EXPECT_GT(u.foerMedMarkoer, 5);
    EXPECT_EQ(u.efterMedMarkoer, 0);
}

TEST_F(BilagsdraebTest, TheFirstOrderOfASetKilledAtEveryCallLeavesNoFileBehind) {
    EXPECT_GT(hvertKald([this] { return importer({draebRaekke("V1", "Skrue", "2", "12,50", "1")}) == 1; },
                        {QStringLiteral("2"), {"1:1:1", "2:0:", "3:0:"}})
                  .somFoer,
              5);
}

TEST_F(BilagsdraebTest, ADeletionKilledAtEveryCallIsFinishedOrNotBegun) {
    ASSERT_EQ(importer({draebRaekke("V1", "Beholdes", "1", "5,00", "1")}), 1);
    ASSERT_EQ(importer({draebRaekke("V1", "Slettes", "2", "12,50", "2"), draebRaekke("", "Også", "1", "1,00")}), 1);
    ASSERT_EQ(importer({draebRaekke("V1", "Slettes også", "3", "2,00", "3")}), 1);
    // Once its marker is written the deletion is finished: the reservations of the two orders
    // deleted are given back and their activities are free again.
    const Udfald u = hvertKald(
        [this] {
            TOrdreKontekst k = kontekst();
            const TFakturaListe& salg = *k.Salgsbilag;
            std::vector<TFakturaRec> markerede = {salg[1], salg[2]};
            ScriptetSvarer svar;
            return SletMarkeredeBilag(markerede, k, svar) == 2;
        },
        {QStringLiteral("1"), {"1:1:1", "2:0:", "3:0:"}});
    EXPECT_GT(u.somFoer, 0);
    EXPECT_GT(u.efterMedMarkoer, 5);
    EXPECT_EQ(u.foerMedMarkoer, 0);
}

// A change of a stored order (activities added from the activities page, the order stored again
// from the editor) is finished once its marker is written: a kill before leaves the set as before,
// a kill after it has the opening finish the change, and a full disk stores it whole or not at all.
TEST_F(BilagsdraebTest, AChangedOrderKilledAtEveryCallOrOnAFullDiskIsWholeOrAsBefore) {
    struct Tilfaelde {
        const char* navn;
        std::function<bool()> trin;
        DraebBinding efter;
    };
    const Tilfaelde tilfaelde[] = {
        {"activity added", [this] { return tilfoejAktivitet(); }, {QStringLiteral("4"), {"1:1:1", "2:0:", "3:1:1"}}},
        {"stored again", [this] { return gemIgen(); }, {QStringLiteral("5"), {"1:0:", "2:1:1", "3:0:"}}},
    };
    const Filer start = s.filer();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        gendan(start);
        ASSERT_EQ(importer({draebRaekke("V1", "Skrue", "2", "12,50", "1")}), 1);
        const Ender e = koerHel(t.trin, t.efter);
        const Udfald kill = hvertKald(e, t.trin);
        EXPECT_GT(kill.somFoer, 0);
        EXPECT_GT(kill.efterMedMarkoer, 3);
        EXPECT_EQ(kill.foerMedMarkoer, 0);
        const Udfald fuld = hverFuldDisk(e, t.trin);
        EXPECT_GT(fuld.somFoer, 0);
        EXPECT_GT(fuld.somEfter, 0);
        EXPECT_EQ(fuld.foerMedMarkoer, 0);
    }
}

} // namespace
} // namespace kvist
