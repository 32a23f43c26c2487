#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "foundation/comma_text.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/layout_file.h"
#include "layouts/layout_folders.h"
#include "layouts/print_job.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The keys a layout of a mode may hold.
QSet<QString> tilladteNoegler(TDesignerTilstand t) {
    QSet<QString> s{"Papir", "Retning", "PrinterName", "Tray", "GentagDesign", "BilagType", "Grafik", "ImgProcent",
                    "Grafik2", "ImgProcent2", "Grafik3", "ImgProcent3", "Etiket", "Felter"};
    if (t == TDesignerTilstand::Etiketark) {
        s += QSet<QString>{"HorisontalAfst", "VertikalAfst"};
    } else {
        for (const char* k : {"HoejreMargin", "Linier", "Sum", "KolTitler", "VareNrKol", "PrisKol", "AntalKol", "EnhedKol",
                              "RabatKol", "MomsKol", "BeloebKol", "LocationKol", "SortListItem", "HideTextRows", "OCRValg",
                              "OCRNr", "DecSep"})
            s.insert(QString::fromLatin1(k));
    }
    for (int n = 0; n < 5; ++n)
        for (int i = 1; i <= 5; ++i)
            s.insert(QStringLiteral("Tekst%1_%2").arg(i).arg(n));
    for (const TFeltDef& f : FeltKatalog(t))
        for (const char* endelse : {"FontNavn", "FontStr", "FontFed", "FontKur", "FontUnd", "Farve", "X", "Y", "Gentag",
                                    "ExclText", "FixRightEdge"})
            s.insert(f.noegle + QString::fromLatin1(endelse));
    return s;
}

} // namespace

// Every shipped layout reads and saves to the lines it was read from (its payment choices the set's),
// is of the kind its name says, and names only keys, fields, field tags and labels that exist.
TEST(StandardLayoutsTest, EveryShippedLayoutLoadsSavesAsLoadedAndNamesWhatExists) {
    test::LayoutMapper m;
    const NavnVaerdiListe etiketter = NavnVaerdiListe::laes(QStringLiteral(KVIST_RESOURCES "/etiket.dat"));
    const std::vector<int> arter{0, 0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    const QStringList& navne = StdFormularNavne();
    ASSERT_EQ(navne.size(), 15);
    const QRegularExpression tag(QStringLiteral("\\[#([^\\]]*)\\]"));
    for (int s = 0; s < navne.size(); ++s) {
        const QString& navn = navne.at(s);
        SCOPED_TRACE(navn.toStdString());
        const TDesignerTilstand t = navn == "std_etiket" ? TDesignerTilstand::Etiketark : TDesignerTilstand::Formular;
        const QString kopi = m.formularer() + navn;
        ASSERT_TRUE(QFile::copy(QStringLiteral(KVIST_RESOURCES "/") + navn, kopi));
        const QByteArray bytes = LaesFilBytes(kopi);

        // A form names no payment account and leaves the identifier to the set ("OCRValg=0"), so
        // the set's choices reach what it prints; the designer writes the choices it shows.
        const TDesign d = LoadDesignFile(kopi, t, false, TSaetBetaling{2, 1}, m.formularer());
        QStringList linjer = LaesTekstfil(kopi);
        if (t == TDesignerTilstand::Formular) {
            EXPECT_FALSE(linjer.filter(QRegularExpression("^OCRNr=")).size()) << "no account of its own";
            const qsizetype i = linjer.indexOf(QStringLiteral("OCRValg=0"));
            ASSERT_GE(i, 0);
            EXPECT_EQ(d.betalingsId, 2);
            EXPECT_EQ(d.betalingsKonto, 1);
            linjer[i] = QStringLiteral("OCRValg=3");
            linjer.insert(i + 1, QStringLiteral("OCRNr=1"));
        }
        EXPECT_EQ(DesignLinjer(d, 5, m.formularer()), linjer);
        EXPECT_EQ(LaesFilBytes(kopi), bytes) << "no old names to upgrade";
        EXPECT_EQ(d.bilagType, arter[size_t(s)]);
        EXPECT_NO_THROW(PapirTilUdskrift(PapirNavne().at(d.papir), navn));

        const QSet<QString> tilladt = tilladteNoegler(t);
        for (const QString& linje : LaesTekstfil(kopi)) {
            const QString noegle = linje.left(linje.indexOf('='));
            EXPECT_TRUE(tilladt.contains(noegle)) << linje.toStdString();
        }
        const NavnVaerdiListe fil = NavnVaerdiListe::laes(kopi);
        const QStringList felter = LeesKommatekst(fil.vaerdi("Felter"));
        EXPECT_FALSE(felter.isEmpty());
        for (const QString& f : felter)
            EXPECT_GE(FeltIndeks(t, f), 0) << f.toStdString();

        // Field tags of the fixed texts name fields of the kind; placed fields' labels exist in every
        // language.
        for (const auto& [noegle, tekst] : d.fasteTekster) {
            EXPECT_LT(noegle.first, 5);
            auto it = tag.globalMatch(tekst);
            while (it.hasNext()) {
                const QString feltnavn = it.next().captured(1);
                bool findes = false;
                for (const TFeltDef& f : FeltKatalog(t))
                    findes = findes || f.navn == feltnavn;
                EXPECT_TRUE(findes) << feltnavn.toStdString();
            }
        }
        for (size_t i = 0; i < d.felter.size(); ++i) {
            const int etiket = FeltKatalog(t)[i].etiket;
            if (!d.felter[i].placeret || etiket < 0) continue;
            for (int n = 0; n < 5; ++n)
                EXPECT_FALSE(LeesKommatekst(etiketter.vaerdi(QStringLiteral("Etiket_%1").arg(n))).value(etiket).isEmpty())
                    << etiket << " " << n;
        }
    }
}

} // namespace kvist
