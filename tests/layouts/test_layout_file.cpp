/*
 * Checks that layout files survive the trip from text lines to a TDesign and back, and that
 * incomplete, old or damaged files are handled in a defined way. Most tests write lines to a file
 * in the layout folder, read it with LoadDesignFile, look at the design's members, and turn it
 * into lines again with DesignLinjer or SaveDesignFile. Placed fields are addressed by their index
 * in the field catalogue, so the catalogue test guards the numbers that the other tests use. The
 * last test feeds randomly mangled layouts through the same path.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "layouts/layout_file.h"
#include "layouts/layout_folders.h"

namespace kvist {

namespace {

QByteArray layoutFilBytes(const QStringList& linjer) {
    return TekstfilBytes(linjer);
}

// A document form in the order the designer writes it: every general key, the keys of document
// forms, fixed texts of the two listed languages and of a language the list does not hold, and three
// placed fields (one a picture).
QStringList formularLinjer(const QString& andenMappe) {
    // The order of these lines is part of the test, because the saved file is compared byte for
    // byte. The first picture lies in the layout folder and is written by name alone, while the
    // second lies elsewhere and keeps its full path.
    return {
        "Papir=A5",
        "Retning=1",
        "PrinterName=Kontorets printer",
        "Tray=260",
        "GentagDesign=1",
        "BilagType=12",
        "Grafik=logo.jpg",
        "ImgProcent=80",
        "Grafik2=" + andenMappe + "stempel.jpg",
        "ImgProcent2=100",
        "ImgProcent3=100",
        "Etiket=1",
        "HoejreMargin=15",
        "Linier=1",
        "Sum=1",
        "KolTitler=1",
        "VareNrKol=0",
        "PrisKol=1",
        "AntalKol=1",
        "EnhedKol=0",
        "RabatKol=1",
        "MomsKol=1",
        "BeloebKol=1",
        "LocationKol=1",
        "SortListItem=Tekst",
        "HideTextRows=1",
        "OCRValg=3",
        "OCRNr=1",
        "DecSep=0",
        "Tekst1_0=\"Tak for ordren\",\"Med venlig hilsen\"",
        "Tekst3_0=Betaling [#Forfaldsdato, faktura]",
        "Tekst1_1=\"Thank you\"",
        "Tekst2_4=Gracias",
        "DatoFontNavn=DejaVu Sans",
        "DatoFontStr=11",
        "DatoFontFed=1",
        "DatoFontKur=0",
        "DatoFontUnd=1",
        "DatoFarve=-16777208",
        "DatoX=120",
        "DatoY=40",
        "DatoGentag=0",
        "DatoExclText=0",
        "DatoFixRightEdge=0",
        "FakturabelbFontNavn=DejaVu Sans",
        "FakturabelbFontStr=10",
        "FakturabelbFontFed=0",
        "FakturabelbFontKur=1",
        "FakturabelbFontUnd=0",
        "FakturabelbFarve=255",
        "FakturabelbX=150",
        "FakturabelbY=250",
        "FakturabelbGentag=1",
        "FakturabelbExclText=1",
        "FakturabelbFixRightEdge=1",
        "GrafikX=-5",
        "GrafikY=0",
        "GrafikGentag=1",
        "GrafikExclText=0",
        "GrafikFixRightEdge=0",
        "Felter=Dato,Fakturabelb,Grafik",
    };
}

} // namespace

TEST(LayoutFileTest, CatalogueKeysFollowTheDisplayNames) {
    const auto& formular = FeltKatalog(TDesignerTilstand::Formular);
    const auto& etiket = FeltKatalog(TDesignerTilstand::Etiketark);
    // These sizes must hold before the entries are indexed below, where the highest indices used
    // are 48 and 15; ASSERT ends the test here instead of reading past the end.
    ASSERT_EQ(formular.size(), 49u);
    ASSERT_EQ(etiket.size(), 16u);
    struct Tilfaelde {
        int indeks;
        const char* noegle;
        int etiket;
    };
    // The last value is the number of the label that belongs to the field, or one of the two named
    // constants where no single label does.
    for (const Tilfaelde& t : {Tilfaelde{4, "Belbcheckcifre", IngenEtiket}, Tilfaelde{9, "Dato", 18},
                               Tilfaelde{10, "Debitorkreditornr", 16}, Tilfaelde{15, "Fakturanummerkopi", IngenEtiket},
                               Tilfaelde{21, "Fakturabrugerfelt6", 48}, Tilfaelde{29, "Firmaoplysninger", AlleFirmaEtiketter},
                               Tilfaelde{31, "Forfalderdennemned", 40}, Tilfaelde{33, "ForfaldsdatogiroFIkort", IngenEtiket},
                               Tilfaelde{42, "OCRlinje", IngenEtiket}, Tilfaelde{48, "Vgt", 52}}) {
        EXPECT_EQ(formular[size_t(t.indeks)].noegle, QString::fromLatin1(t.noegle)) << t.indeks;
        EXPECT_EQ(formular[size_t(t.indeks)].etiket, t.etiket) << t.noegle;
        // The key is looked up in capitals to show that case doesn't matter: "DATO" must give 9,
        // just as "Dato" would.
        EXPECT_EQ(FeltIndeks(TDesignerTilstand::Formular, QString::fromLatin1(t.noegle).toUpper()), t.indeks);
    }
    EXPECT_TRUE(formular[35].grafik);
    EXPECT_EQ(etiket[13].noegle, QStringLiteral("Grafik"));
    EXPECT_EQ(etiket[15].noegle, QStringLiteral("Modtager"));
    // A key that the chosen catalogue lacks gives -1, so a caller has to test the result before
    // using it as an index.
    EXPECT_EQ(FeltIndeks(TDesignerTilstand::Etiketark, "Vareliste"), -1);
}

// The file is read into the design and written back byte for byte, key order and all, including the
// fixed text of a language the list does not hold (it used to be lost at the next save).
TEST(LayoutFileTest, DocumentFormRoundTripsByteForByte) {
    test::LayoutMapper m;
    const QString anden = m.env.root() + "billeder/";
    const QByteArray bytes = layoutFilBytes(formularLinjer(anden));
    const QString fil = m.env.writeFile("data/Formularer/Tilbud.fds", bytes);

    const TDesign d = LoadDesignFile(fil, TDesignerTilstand::Formular, false, TSaetBetaling{}, m.formularer());
    EXPECT_EQ(d.papir, 2);
    EXPECT_EQ(d.retning, 1);
    EXPECT_EQ(d.tray, QStringLiteral("260"));
    EXPECT_EQ(d.bilagType, 12);
    // A bare file name is completed with the layout folder, whereas the full path of the second
    // picture is taken as it stands.
    EXPECT_EQ(d.grafik[0].sti, m.formularer() + "logo.jpg");
    EXPECT_EQ(d.grafik[1].sti, anden + "stempel.jpg");
    EXPECT_EQ(d.grafik[0].procent, 80);
    EXPECT_FALSE(d.vareNrKol);
    EXPECT_TRUE(d.locationKol);
    EXPECT_EQ(d.sortering, 2);
    // OCRValg is stored one higher than the index in memory, so 3 becomes 2. OCRNr is stored
    // unchanged.
    EXPECT_EQ(d.betalingsId, 2);
    EXPECT_EQ(d.betalingsKonto, 1);
    // A fixed text stays in its quoted comma form in the design; splitting it into lines is left
    // to the caller. The arguments are the text number and then the language, as in the key
    // Tekst1_0.
    EXPECT_EQ(FastTekst(d, 1, 0), QStringLiteral("\"Tak for ordren\",\"Med venlig hilsen\""));
    EXPECT_EQ(FastTekst(d, 2, 4), QStringLiteral("Gracias"));
    const TFeltTilstand& dato = d.felter[9];
    EXPECT_TRUE(dato.placeret);
    EXPECT_EQ(dato.X, 120);
    EXPECT_FALSE(dato.Gentag);
    EXPECT_TRUE(dato.FontFed && dato.FontUnd && !dato.FontKur);
    EXPECT_EQ(dato.Farve, -16777208);
    EXPECT_EQ(d.felter[34].X, -5);

    // Written with two languages in the list: language 4 is carried through where it stood.
    TDesign kopi = d;
    // The copy gets a name of its own, so the comparison below reads what was saved and not the
    // source file.
    kopi.filnavn = m.formularer() + "Kopi.fds";
    ASSERT_TRUE(SaveDesignFile(kopi, 2, m.formularer()));
    EXPECT_EQ(m.env.readFile("data/Formularer/Kopi.fds"), bytes);
}

// A label sheet has its own catalogue and two distance keys, which are held as text. Index 15 is
// "Modtager", the last of its 16 fields.
TEST(LayoutFileTest, LabelSheetRoundTripsAndKeepsItsOwnKeys) {
    test::LayoutMapper m;
    const QByteArray bytes = layoutFilBytes({"Papir=A4", "Retning=0", "GentagDesign=0", "BilagType=17", "ImgProcent=100",
                                   "ImgProcent2=100", "ImgProcent3=100", "Etiket=0", "HorisontalAfst=70",
                                   "VertikalAfst=37", "ModtagerFontNavn=DejaVu Sans", "ModtagerFontStr=10",
                                   "ModtagerFontFed=0", "ModtagerFontKur=0", "ModtagerFontUnd=0", "ModtagerFarve=0",
                                   "ModtagerX=5", "ModtagerY=5", "ModtagerGentag=1", "ModtagerExclText=1",
                                   "ModtagerFixRightEdge=0", "Felter=Modtager"});
    const QString fil = m.env.writeFile("data/Formularer/Ark.etk", bytes);
    const TDesign d = LoadDesignFile(fil, TDesignerTilstand::Etiketark, false, TSaetBetaling{}, m.formularer());
    EXPECT_EQ(d.horisontalAfst, QStringLiteral("70"));
    EXPECT_TRUE(d.felter[15].placeret);
    // The lines are compared without saving a file. Passing five languages adds nothing, since the
    // design holds no fixed texts.
    EXPECT_EQ(QByteArray(TekstfilBytes(DesignLinjer(d, 5, m.formularer()))), bytes);
}

// What a layout leaves out, or holds unreadable, reads as the designer's defaults.
TEST(LayoutFileTest, MissingAndUnreadableValuesTakeTheirDefaults) {
    test::LayoutMapper m;
    // Each case pairs the lines of a file with the checks to run on the design read from them.
    struct Tilfaelde {
        QStringList linjer;
        std::function<void(const TDesign&)> tjek;
    };
    const std::vector<Tilfaelde> tilfaelde{
        {{"Retning=x", "Felter=Dato,Fakturanummer"},
         [](const TDesign& d) {
             EXPECT_EQ(d.papir, 1); // A4
             EXPECT_EQ(d.retning, 0);
             EXPECT_TRUE(d.vareNrKol);
             EXPECT_FALSE(d.locationKol);
             EXPECT_EQ(d.hoejreMargin, 10);
             // "Dato" has index 9: 4 mm times its index in both directions.
             EXPECT_EQ(d.felter[9].X, 36);
             EXPECT_EQ(d.felter[9].Y, 36);
             EXPECT_TRUE(d.felter[9].Gentag);
             // No ExclText and labels off: the label is left out.
             EXPECT_TRUE(d.felter[9].ExclText);
             // "Fakturanummer" has index 14, so the same rule gives 4 * 14 = 56. Fields without a
             // position are thereby spread out and not stacked on one spot.
             EXPECT_EQ(d.felter[14].X, 56);
             EXPECT_EQ(d.felter[9].FontStr, 10);
         }},
        {{"Papir=a4", "Etiket=1", "DatoFontStr=stor", "DatoX=1e3", "Felter=Dato"},
         [](const TDesign& d) {
             EXPECT_EQ(d.papir, 1); // the names are compared with their case
             // With Etiket=1 the missing ExclText defaults the other way than in the first case:
             // the label is kept.
             EXPECT_FALSE(d.felter[9].ExclText);
             EXPECT_EQ(d.felter[9].FontStr, 10);
             // "1e3" is not accepted as a whole number, so X falls back to 4 * 9 = 36 and does not
             // become 1000.
             EXPECT_EQ(d.felter[9].X, 36);
         }},
        {{"Papir=C65", "BilagType=99", "HoejreMargin=9000", "DatoX=99999999999", "DatoY=-7000", "Felter=Dato"},
         [](const TDesign& d) {
             EXPECT_EQ(d.papir, 9);
             // An unknown document type is replaced by 0, while the margin below is readable but
             // too large and is held to its upper limit of 500.
             EXPECT_EQ(d.bilagType, 0);
             EXPECT_EQ(d.hoejreMargin, 500);
             EXPECT_EQ(d.felter[9].X, 36);    // no 32-bit number
             EXPECT_EQ(d.felter[9].Y, -2000); // held to the designer's range
         }},
        {{"Felter="},
         [](const TDesign& d) {
             for (const TFeltTilstand& f : d.felter)
                 EXPECT_FALSE(f.placeret);
             // With no field placed the key is left out altogether, so an empty "Felter=" is not
             // written back.
             EXPECT_FALSE(DesignLinjer(d, 5, QString()).join('\n').contains("Felter"));
         }},
    };
    for (size_t i = 0; i < tilfaelde.size(); ++i) {
        // The checks run inside lambdas, so the trace adds the index of the case to a failure
        // message.
        SCOPED_TRACE(i);
        const QString fil = m.env.writeFile("data/Formularer/t.fds", layoutFilBytes(tilfaelde[i].linjer));
        tilfaelde[i].tjek(LoadDesignFile(fil, TDesignerTilstand::Formular, false, TSaetBetaling{}, m.formularer()));
    }
}

TEST(LayoutFileTest, PaymentChoicesComeFromTheSetWhenAskedOrUnreadable) {
    test::LayoutMapper m;
    // Both values differ from what the first file gives, 2 and 0, so each check shows which source
    // was used.
    const TSaetBetaling saet{1, 1};
    const QString fil = m.env.writeFile("data/Formularer/g.fds", layoutFilBytes({"OCRValg=3", "OCRNr=0"}));
    TDesign d = LoadDesignFile(fil, TDesignerTilstand::Formular, false, saet, m.formularer());
    EXPECT_EQ(d.betalingsId, 2);
    EXPECT_EQ(d.betalingsKonto, 0);
    // With the flag set, the set's choices win even though the file holds readable ones.
    d = LoadDesignFile(fil, TDesignerTilstand::Formular, true, saet, m.formularer());
    EXPECT_EQ(d.betalingsId, 1);
    EXPECT_EQ(d.betalingsKonto, 1);
    // An OCRValg of 0 would give index -1 and so counts as no choice, and "x" is no number. Both
    // fall back to the set although the flag is off.
    m.env.writeFile("data/Formularer/g.fds", layoutFilBytes({"OCRValg=0", "OCRNr=x"}));
    d = LoadDesignFile(fil, TDesignerTilstand::Formular, false, saet, m.formularer());
    EXPECT_EQ(d.betalingsId, 1);
    EXPECT_EQ(d.betalingsKonto, 1);
}

// Old field names are upgraded in memory and the file is rewritten at once; a current layout is left
// untouched on disk.
TEST(LayoutFileTest, OldFieldNamesAreUpgradedAndWrittenBack) {
    test::LayoutMapper m;
    // One old key is in capitals, since old names must be recognised whatever their case. The
    // placeholder inside the fixed text has to be renamed along with the keys.
    const QString fil = m.env.writeFile(
        "data/Formularer/gammel.fds",
        layoutFilBytes({"Tekst1_0=Dato: [#fakturadato]", "GiroOCRlinieX=10", "GiroOCRlinieY=270", "GIROBELBCHECKCIFFERX=3",
              "ForfaldsdatogiroX=7", "Felter=GiroOCRlinie,Girobelbcheckciffer,Forfaldsdatogiro"}));
    const TDesign d = LoadDesignFile(fil, TDesignerTilstand::Formular, false, TSaetBetaling{}, m.formularer());
    const int ocr = FeltIndeks(TDesignerTilstand::Formular, "OCRlinje");
    EXPECT_TRUE(d.felter[size_t(ocr)].placeret);
    EXPECT_EQ(d.felter[size_t(ocr)].Y, 270);
    EXPECT_EQ(d.felter[4].X, 3);  // Belbcheckcifre
    EXPECT_EQ(d.felter[33].X, 7); // ForfaldsdatogiroFIkort
    // Only the names change: the lines keep their order and values, and no defaults such as Papir
    // are added. "Forfaldsdatogiro" is also the start of its own new name, so an upgraded key must
    // not be extended a second time.
    EXPECT_EQ(m.env.readFile("data/Formularer/gammel.fds"),
              layoutFilBytes({"Tekst1_0=Dato: [#Bilagsdato]", "OCRlinjeX=10", "OCRlinjeY=270", "BelbcheckcifreX=3",
                    "ForfaldsdatogiroFIkortX=7", "Felter=OCRlinje,Belbcheckcifre,ForfaldsdatogiroFIkort"}));

    // A layout that has the new name keeps an old key as it is.
    QStringList begge{"ForfaldsdatogiroFIkortX=1", "ForfaldsdatogiroX=2"};
    const QString fil2 = m.env.writeFile("data/Formularer/begge.fds", layoutFilBytes(begge));
    // Renaming here would leave two ForfaldsdatogiroFIkortX lines with different values. False
    // tells that nothing was changed.
    EXPECT_FALSE(OpgraderDesignfil(begge, fil2));
    EXPECT_EQ(begge.at(1), QStringLiteral("ForfaldsdatogiroX=2"));
    const QDateTime foer = QFileInfo(fil2).lastModified();
    LoadDesignFile(fil2, TDesignerTilstand::Formular, false, TSaetBetaling{}, m.formularer());
    // A rewrite with identical bytes would pass the content check below, so the modification time
    // is compared as well.
    EXPECT_EQ(QFileInfo(fil2).lastModified(), foer);
    EXPECT_EQ(m.env.readFile("data/Formularer/begge.fds"), layoutFilBytes({"ForfaldsdatogiroFIkortX=1", "ForfaldsdatogiroX=2"}));
}

TEST(LayoutFileTest, SavingWritesTheTextsAndPlaceholdersSaveNothing) {
    test::LayoutMapper m;
    TDesign d = NytDesign(TDesignerTilstand::Formular);
    EXPECT_EQ(d.filnavn, QStringLiteral("[Ny formular]"));
    EXPECT_EQ(NytDesign(TDesignerTilstand::Etiketark).filnavn, QStringLiteral("[Nyt etiketdesign]"));
    // The name in brackets is a placeholder and no path, so saving reports false and must leave
    // the folder empty.
    EXPECT_FALSE(SaveDesignFile(d, 5, m.formularer()));
    EXPECT_TRUE(QDir(m.formularer()).entryList(QDir::Files).isEmpty());

    SaetFastTekst(d, 1, 0, SkrivKommatekst({"Første linje", "Anden linje"}));
    // An empty text stands for no text, and its key is expected to be missing from the lines
    // below.
    SaetFastTekst(d, 2, 0, QString());
    d.grafik[0].sti = m.formularer() + "logo.png";
    const QStringList linjer = DesignLinjer(d, 5, m.formularer());
    EXPECT_TRUE(linjer.contains("Tekst1_0=\"Første linje\",\"Anden linje\""));
    EXPECT_FALSE(linjer.join('\n').contains("Tekst2_0"));
    EXPECT_TRUE(linjer.contains("Grafik=logo.png"));
    EXPECT_FALSE(linjer.join('\n').contains("PrinterName"));
    EXPECT_FALSE(linjer.join('\n').contains("Tray"));

    // A fixed text pasted past 4 MB is saved and read back whole (such a file was once refused).
    d.filnavn = m.formularer() + "Lang.fds";
    // This makes 5242880 characters. The design was given a real file name first, because a
    // placeholder name would not be saved.
    const QString lang = QString(5 * 1024 * 1024, u't');
    SaetFastTekst(d, 1, 0, lang);
    ASSERT_TRUE(SaveDesignFile(d, 5, m.formularer()));
    const TDesign igen = LoadDesignFile(d.filnavn, TDesignerTilstand::Formular, false, TSaetBetaling{}, m.formularer());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts of five million
    // characters.
    EXPECT_TRUE(FastTekst(igen, 1, 0) == lang);
}

// A damaged or foreign file is refused with a Danish message naming it; whatever is read from any
// mangling of a layout saves to a file that reads back to the same design.
TEST(LayoutFileTest, DamagedFilesAreRefusedOrReadSafely) {
    test::LayoutMapper m;
    const QString fil = m.formularer() + "skadet.fds";
    // The lengths are given because both samples contain a zero byte, which would otherwise end
    // the string early. The second is a valid line followed by a zero, and that alone must get the
    // file refused.
    for (const QByteArray& skidt : {QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11), QByteArray("Papir=A4\r\n\0", 11)}) {
        m.env.writeFile("data/Formularer/skadet.fds", skidt);
        try {
            LoadDesignFile(fil, TDesignerTilstand::Formular, false, TSaetBetaling{}, m.formularer());
            ADD_FAILURE() << "a binary file was read";
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(fil)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("beskadiget")) << e.message().toStdString();
        }
    }
    // Neither a missing file nor a folder may pass as an empty layout. The message may show the
    // path with native separators or as it was given.
    for (const QString& ikke : {m.formularer() + "findes.ikke.fds", m.formularer()}) {
        try {
            LoadDesignFile(ikke, TDesignerTilstand::Formular, false, TSaetBetaling{}, m.formularer());
            ADD_FAILURE() << "nothing was read from " << ikke.toStdString();
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(ikke)) || e.message().contains(ikke))
                << e.message().toStdString();
        }
    }

    const QByteArray original = layoutFilBytes(formularLinjer(m.env.root()));
    // The fixed seed gives the same manglings on each run, so a failing round can be repeated.
    QRandomGenerator rng(37);
    const QString gemt = m.formularer() + "gemt.fds";
    for (int runde = 0; runde < 100; ++runde) {
        QByteArray b = original;
        // Gives 1 to 8 changes, applied one after another to the same bytes.
        const int aendringer = 1 + int(rng.bounded(8));
        for (int a = 0; a < aendringer; ++a) {
            const int pos = int(rng.bounded(b.size()));
            switch (rng.bounded(4)) {
            case 0:
                b[pos] = char(rng.bounded(256));
                break;
            case 1:
                // Inserts one of six characters that matter to the parser or to numbers: the
                // equals sign, comma, quote, carriage return, a digit or a minus.
                b.insert(pos, QByteArray("=,\"\r9-").mid(int(rng.bounded(6)), 1));
                break;
            case 2:
                b.remove(pos, int(rng.bounded(20)));
                break;
            default:
                b.truncate(pos);
            }
            // Removing or truncating can leave nothing, and the next change needs at least one
            // byte to pick a position from.
            if (b.isEmpty()) b = "=";
        }
        m.env.writeFile("data/Formularer/skadet.fds", b);
        TDesign d;
        try {
            d = LoadDesignFile(fil, TDesignerTilstand::Formular, false, TSaetBetaling{}, m.formularer());
        } catch (const KvistError& e) {
            // Refusing a mangled file is an accepted outcome as long as the message names it;
            // there is then no design to save.
            EXPECT_TRUE(e.message().contains(fil)) << e.message().toStdString();
            continue;
        }
        m.env.writeFile("data/Formularer/gemt.fds", TekstfilBytes(DesignLinjer(d, 2, m.formularer())));
        const TDesign igen = LoadDesignFile(gemt, TDesignerTilstand::Formular, false, TSaetBetaling{}, m.formularer());
        // The designs are compared with each other and not with the mangled bytes, since the first
        // reading may already have replaced or limited values. What it settled on must then
        // survive writing and reading unchanged.
        ASSERT_EQ(DesignLinjer(igen, 2, m.formularer()), DesignLinjer(d, 2, m.formularer())) << "runde " << runde;
    }
}

} // namespace kvist
