// VAT codes the posted journal lines use and "moms.dat" no longer holds: damage when the file lost
// them, none when the user renamed or removed them under "Egenskaber for regnskab".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "common/dialog_svarer.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "lifecycle/egenskab_fixture.h"
#include "lifecycle/forms/frm_e.h"
#include "lifecycle/status_vat_damage.h"
#include "sets/forms/frm_afgift.h"
#include "sets/set_files.h"
#include "sets/vat_codes.h"

using namespace kvist;

namespace {

// The standard set with posted journal lines that use the codes U25, I25 and U0 (the journal
// archive the opening's check reads them from).
struct BogfoertSaet : test::EgenskabSaet {
    BogfoertSaet() : EgenskabSaet(QStringLiteral("Hotellet")) {
        laesEgenskaber();
        QFile arkiv(mappe + QStringLiteral("kladder.dat"));
        EXPECT_TRUE(arkiv.open(QIODevice::WriteOnly));
        for (const char* kode : {"U25", "I25", "U0"})
            arkiv.write(QByteArray("45700,1,\"Hotel\",Bank,\"100,00\",1000,") + kode + ",,1,\r\n");
        arkiv.close();
        // The counters a run keeps beside the lines it posts.
        for (const auto& [navn, vaerdi] : {std::pair{"Id", "3"}, {"FoersteDato", "45700"}, {"SidsteDato", "45700"}})
            SkrivStatusVaerdiIMappe(mappe, QString::fromLatin1(navn), QString::fromLatin1(vaerdi));
        svar.nulstil();
    }
};

// What the opening's check finds wrong with moms.dat of a folder; empty when nothing.
QString momsSkade(const QString& mappe) {
    for (const TSaetfilSkade& s : FindStatusOgMomsSkader(mappe))
        if (QFileInfo(s.fil).fileName() == QLatin1String("moms.dat")) return s.hvad;
    return {};
}

// Cuts every line of a code out of moms.dat, as an editor would.
void klipKode(const QString& mappe, const QString& kode) {
    QFile f(mappe + QStringLiteral("moms.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray ud;
    for (const QByteArray& linje : f.readAll().split('\n'))
        if (!linje.isEmpty() && !linje.startsWith(kode.toLatin1() + ',')) ud += linje + '\n';
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ud);
}

// A copy of the set folder beside it (its files only).
QString kopier(const QString& mappe) {
    const QString kopi = QDir(mappe).absolutePath() + QStringLiteral("-kopi/");
    QDir().mkpath(kopi);
    for (const QString& navn : QDir(mappe).entryList(QDir::Files))
        QFile::copy(mappe + navn, kopi + navn);
    return kopi;
}

int momsRaekke(const QTreeWidget* liste, const QString& navn) {
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        if (liste->topLevelItem(i)->text(0) == navn) return i;
    return -1;
}

} // namespace

// The road of the properties dialog: the sales code of "Moms" renamed from U25 to U26, or the code
// removed, and OK, each with "Ja" and "Nej" to carrying it into the chart and journal. The posted
// lines keep U25 (and I25), yet the next opening finds nothing wrong and asks nothing, also when
// the archive's codes are kept in status.dat. A code cut from the file by hand (U0) is still
// named, in the set and in a copy of it.
TEST(RemovedVatCodesTest, ACodeRenamedOrRemovedInThePropertiesIsNoDamage) {
    struct Sag {
        const char* navn;
        bool omdoeb; // rename the sales code, else remove the code
        int svar;    // the answer to carrying it into chart and journal
    };
    for (const Sag& sag : {Sag{"omdøbt, ja", true, IDYES}, Sag{"omdøbt, nej", true, IDNO},
                           Sag{"fjernet, ja", false, IDYES}, Sag{"fjernet, nej", false, IDNO}}) {
        for (const bool gemteKoder : {false, true}) {
            SCOPED_TRACE(std::string(sag.navn) + (gemteKoder ? ", koderne gemt i status.dat" : ""));
            BogfoertSaet s;
            if (gemteKoder) {
                // The codes as a run keeps them with the archive (the opening then reads no archive).
                ASSERT_TRUE(TjekStatusOgMoms(s.mappe, s.svar));
                ASSERT_FALSE(LaesStatusVaerdiIMappe(s.mappe, QStringLiteral("ArkivMomskoder")).isEmpty());
            }
            ASSERT_EQ(momsSkade(s.mappe), QString());

            TfrmE dlg(s.regnskab);
            const test::EgenskabsKontroller k(dlg);
            dlg.IndlaesKontroller();
            dlg.show();
            const int raekke = momsRaekke(k.lwMoms, QStringLiteral("Moms"));
            ASSERT_GE(raekke, 0);
            k.lwMoms->setFocus();
            k.lwMoms->setCurrentItem(k.lwMoms->topLevelItem(raekke));
            if (sag.omdoeb) {
                test::ModalSvarer afgift([](QWidget* w) {
                    auto* d = qobject_cast<TfrmAfgift*>(w);
                    if (!d) return;
                    d->txtKodeSalg->setText(QStringLiteral("U26"));
                    QTest::mouseClick(d->btnOk, Qt::LeftButton);
                });
                QTest::keyClick(k.lwMoms, Qt::Key_Space);
                ASSERT_EQ(afgift.vist, QStringList{QStringLiteral("kvist::TfrmAfgift")});
            } else {
                QTest::mouseClick(k.btnFjernMoms, Qt::LeftButton);
            }
            s.svar.svar(sag.svar);
            QTest::mouseClick(k.btnOK, Qt::LeftButton);
            ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svar.beskeder().join(u'|').toStdString();
            ASSERT_EQ(s.svar.spurgt().size(), 1u);
            EXPECT_EQ(s.svar.spurgt().front().titel,
                      sag.omdoeb ? QStringLiteral("Afgiftskode ændret") : QStringLiteral("Momskoder slettet"));
            const QByteArray moms = test::laesFil(s.mappe + QStringLiteral("moms.dat"));
            ASSERT_FALSE(moms.contains("U25,"));
            EXPECT_EQ(moms.contains("U26,"), sag.omdoeb);

            EXPECT_EQ(momsSkade(s.mappe), QString());
            ScriptetSvarer aabning;
            EXPECT_TRUE(TjekStatusOgMoms(s.mappe, aabning));
            EXPECT_TRUE(aabning.spurgt().empty()) << aabning.beskeder().join(u'|').toStdString();
            EXPECT_TRUE(QDir(s.mappe).entryList({QStringLiteral("beskadiget_*")}).isEmpty());

            // A code cut by hand is still damage, in the set and in a copy of it.
            const QString kopi = kopier(s.mappe);
            for (const QString& mappe : {s.mappe, kopi}) {
                klipKode(mappe, QStringLiteral("U0"));
                const QString skade = momsSkade(mappe);
                EXPECT_TRUE(skade.contains(QStringLiteral("momskoderne U0 er brugt i bogførte kassekladdelinjer")))
                    << skade.toStdString();
                EXPECT_FALSE(skade.contains(QStringLiteral("U25"))) << skade.toStdString();
            }
        }
    }
}

// A code the program took out and put back is the file's again: cut by hand later, it is damage.
// Rows a write of the properties drops for another reason (a chart import without their account)
// are no damage either.
TEST(RemovedVatCodesTest, ACodePutBackIsWatchedAgain) {
    BogfoertSaet s;
    Momskoder& m = s.egenskaber().Moms;
    const auto omdoeb = [&](const QString& fra, const QString& til) {
        for (MomsLinje& l : m.linjer)
            if (l.kode == fra) l.kode = til;
        s.egenskaber().GemEgenskaber();
    };
    omdoeb(QStringLiteral("U25"), QStringLiteral("U26"));
    EXPECT_EQ(momsSkade(s.mappe), QString());
    EXPECT_EQ(FjernedeMomskoder(NavnVaerdiListe::laes(s.mappe + QStringLiteral("status.dat")).linjer()),
              QStringList{QStringLiteral("U25")});
    omdoeb(QStringLiteral("U26"), QStringLiteral("U25"));
    EXPECT_EQ(FjernedeMomskoder(NavnVaerdiListe::laes(s.mappe + QStringLiteral("status.dat")).linjer()),
              QStringList{QStringLiteral("U26")});
    klipKode(s.mappe, QStringLiteral("U25"));
    EXPECT_TRUE(momsSkade(s.mappe).contains(QStringLiteral("momskoderne U25 er brugt"))) << momsSkade(s.mappe).toStdString();

    BogfoertSaet t;
    std::erase_if(t.egenskaber().Moms.linjer, [](const MomsLinje& l) { return l.kode == QLatin1String("U0"); });
    t.egenskaber().GemEgenskaber();
    EXPECT_EQ(momsSkade(t.mappe), QString());
}

// A set a version without the record left with a renamed code (or a code lost any other way): the
// opening names it once; "Ja" keeps a copy and opens, and the next opening asks no more and makes no
// further copy. "Nej" changes nothing.
TEST(RemovedVatCodesTest, YesToALostCodeIsAskedOnce) {
    BogfoertSaet s;
    klipKode(s.mappe, QStringLiteral("U0"));
    const QByteArray status = test::laesFil(s.mappe + QStringLiteral("status.dat"));
    ScriptetSvarer nej;
    nej.svar(IDNO);
    EXPECT_FALSE(TjekStatusOgMoms(s.mappe, nej));
    ASSERT_EQ(nej.spurgt().size(), 1u);
    EXPECT_TRUE(nej.beskeder().front().contains(QStringLiteral("momskoderne U0 er brugt")));
    EXPECT_EQ(test::laesFil(s.mappe + QStringLiteral("status.dat")), status);

    ScriptetSvarer ja;
    ja.svar(IDYES);
    EXPECT_TRUE(TjekStatusOgMoms(s.mappe, ja));
    EXPECT_EQ(ja.spurgt().size(), 1u);
    EXPECT_EQ(QDir(s.mappe).entryList({QStringLiteral("beskadiget_moms_*")}).size(), 1);
    ScriptetSvarer igen;
    EXPECT_TRUE(TjekStatusOgMoms(s.mappe, igen));
    EXPECT_TRUE(igen.spurgt().empty()) << igen.beskeder().join(u'|').toStdString();
    EXPECT_EQ(QDir(s.mappe).entryList({QStringLiteral("beskadiget_moms_*")}).size(), 1);
}
