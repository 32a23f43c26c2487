/*
 * Reads a layout's name=value lines into a TDesign and turns a TDesign back into such lines. The
 * field catalogue ties the two together: a field's key is the start of its line names, and its
 * index is its place in the design's field states. Loading first renames outdated keys in the
 * file, then looks values up without regard to letter case and puts a default or limit in place of
 * one it cannot use. Saving builds the lines afresh from the design, so only what the design holds
 * is written back.
 */
#include "layouts/layout_file.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"
#include "foundation/userdata.h"
#include "layouts/layouts_texts.h"
#include "sets/currency.h"

namespace kvist {

namespace {

// The designer's spin boxes keep positions within this many millimetres.
constexpr qint32 kLayoutMaksMm = 2000;
// Languages 0 to 99 are accepted. The saver loops up to the highest language in the design, so
// this also bounds that loop.
constexpr int kLayoutMaksSprog = 100;

// The key is derived from the display name: "Beløb-checkcifre" gives "Belbcheckcifre". Changing a
// name here therefore changes the line names, and layouts already saved need a rename in
// OpgraderDesignfil.
TFeltDef layoutFelt(const QString& navn, int etiket = IngenEtiket, bool grafik = false) {
    return TFeltDef{navn, FjernSpecialtegn(navn), etiket, grafik};
}

// The order matters: an index here selects the field's state in TDesign and also gives its default
// position, so FeltKatalog must return the same order throughout a run.
std::vector<TFeltDef> layoutFormularFelter() {
    std::vector<TFeltDef> f{
        layoutFelt(QStringLiteral("Afsender")),
        layoutFelt(QStringLiteral("Afsender (kopi)")),
        layoutFelt(QStringLiteral("Beløb")),
        layoutFelt(QStringLiteral("Beløb (kopi)")),
        layoutFelt(QStringLiteral("Beløb-checkcifre")),
        layoutFelt(QStringLiteral("Bilagsdato"), 19),
        layoutFelt(QStringLiteral("Bilagsnavn")),
        layoutFelt(QStringLiteral("CPR-nummer"), 25),
        layoutFelt(QStringLiteral("CVR-nummer"), 26),
        layoutFelt(QStringLiteral("Dato"), 18),
        layoutFelt(QStringLiteral("Debitor-/kreditornr."), 16),
        layoutFelt(QStringLiteral("Fakturabeløb"), 23),
        layoutFelt(QStringLiteral("Faktura momsbeløb"), 22),
        layoutFelt(QStringLiteral("Faktura nettobeløb"), 21),
        layoutFelt(QStringLiteral("Fakturanummer"), 11),
        // Shows label 11 like "Fakturanummer", but has no label entry of its own.
        layoutFelt(QStringLiteral("Fakturanummer (kopi)")),
    };
    // The six user fields take labels 43 to 48.
    for (int i = 1; i <= 6; ++i)
        f.push_back(layoutFelt(QStringLiteral("Faktura brugerfelt %1").arg(i), 42 + i));
    for (int i = 1; i <= 5; ++i)
        f.push_back(layoutFelt(QStringLiteral("Fast tekst %1").arg(i)));
    const std::vector<TFeltDef> resten{
        layoutFelt(QStringLiteral("Firmanavn")),
        layoutFelt(QStringLiteral("Firmaadresse")),
        layoutFelt(QStringLiteral("Firmaoplysninger"), AlleFirmaEtiketter),
        layoutFelt(QStringLiteral("Forfalden til betaling"), 39),
        layoutFelt(txt::ForfalderDenneMaaned(), 40),
        layoutFelt(QStringLiteral("Forfaldsdato, faktura"), 20),
        layoutFelt(QStringLiteral("Forfaldsdato, giro-/FI-kort")),
        layoutFelt(QStringLiteral("Grafik"), IngenEtiket, true),
        layoutFelt(QStringLiteral("Grafik 2"), IngenEtiket, true),
        layoutFelt(QStringLiteral("Grafik 3"), IngenEtiket, true),
        layoutFelt(QStringLiteral("Kontoudtog")),
        layoutFelt(txt::KreditorsBilagsNr(), 13),
        layoutFelt(QStringLiteral("Leveringsadresse"), 35),
        layoutFelt(QStringLiteral("Modtager")),
        layoutFelt(QStringLiteral("Modtager (kopi)")),
        layoutFelt(QStringLiteral("OCR-linje")),
        layoutFelt(QStringLiteral("Ordrenummer"), 14),
        layoutFelt(QStringLiteral("Rumfang"), 51),
        layoutFelt(QStringLiteral("Tilbudnummer"), 15),
        layoutFelt(QStringLiteral("Valuta"), 24),
        layoutFelt(QStringLiteral("Vareliste")),
        layoutFelt(QStringLiteral("Vægt"), 52),
    };
    f.insert(f.end(), resten.begin(), resten.end());
    return f;
}

// Fields shared with the form catalogue have the same names and so the same keys, but other
// indexes; an index is valid only with its own mode.
std::vector<TFeltDef> layoutEtiketFelter() {
    std::vector<TFeltDef> f{
        layoutFelt(QStringLiteral("Afsender")),
        layoutFelt(QStringLiteral("CPR-nummer"), 25),
        layoutFelt(QStringLiteral("CVR-nummer"), 26),
        layoutFelt(QStringLiteral("Dato"), 18),
        layoutFelt(QStringLiteral("Debitor-/kreditornr."), 16),
    };
    for (int i = 1; i <= 5; ++i)
        f.push_back(layoutFelt(QStringLiteral("Fast tekst %1").arg(i)));
    f.push_back(layoutFelt(QStringLiteral("Firmanavn")));
    f.push_back(layoutFelt(QStringLiteral("Firmaadresse")));
    f.push_back(layoutFelt(QStringLiteral("Firmaoplysninger"), AlleFirmaEtiketter));
    f.push_back(layoutFelt(QStringLiteral("Grafik"), IngenEtiket, true));
    f.push_back(layoutFelt(QStringLiteral("Leveringsadresse"), 35));
    f.push_back(layoutFelt(QStringLiteral("Modtager")));
    return f;
}

// The values of a layout by lower-case name; the first line of a name wins.
class LayoutNoegler {
public:
    explicit LayoutNoegler(const QStringList& linjer) {
        for (const QString& l : linjer) {
            // Split at the first "=", so a value may hold more of them: "Tekst1_0=a=b" gives
            // "a=b". Lines without a name or without "=" are passed over.
            const qsizetype lig = l.indexOf(u'=');
            if (lig <= 0) continue;
            const QString navn = l.left(lig).toLower();
            if (!m_vaerdier.contains(navn)) m_vaerdier.insert(navn, l.mid(lig + 1));
        }
    }
    // A missing name gives an empty text, just like a name with an empty value; the loader cannot
    // tell them apart and treats both as not set.
    QString operator()(const QString& navn) const { return m_vaerdier.value(navn.toLower()); }
    const QHash<QString, QString>& alle() const { return m_vaerdier; }

private:
    QHash<QString, QString> m_vaerdier;
};

// A whole decimal number (an optional sign, digits, nothing else); false otherwise.
bool layoutHeltal(const QString& tekst, qint32& tal) {
    bool ok = false;
    const qint64 v = tekst.toLongLong(&ok, 10);
    // toLongLong accepts spaces around the digits, so they are refused here. tal keeps its old
    // value on every failure, so callers must test the result before using it.
    if (!ok || tekst.isEmpty() || tekst.front().isSpace() || tekst.back().isSpace()) return false;
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) return false;
    tal = qint32(v);
    return true;
}

QString layoutFlag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// A picture's path as the file keeps it: the bare name when it lies right in the layout folder.
QString layoutGemtGrafik(const QString& sti, const QString& mappe) {
    // Folder and path are compared exactly, and mappe must end with its separator. With mappe
    // "C:/f/", "C:/f/logo.jpg" is kept as "logo.jpg", while "C:/f/sub/logo.jpg" keeps its full
    // path.
    const qsizetype skel = std::max(sti.lastIndexOf(u'/'), sti.lastIndexOf(u'\\'));
    if (!mappe.isEmpty() && skel >= 0 && sti.left(skel + 1) == mappe) return sti.mid(skel + 1);
    return sti;
}

QString layoutLaestGrafik(const QString& vaerdi, const QString& mappe) {
    // No picture must stay empty; joined to the folder below it would become the folder's own
    // path.
    if (vaerdi.isEmpty()) return vaerdi;
    if (vaerdi.contains(u'/') || vaerdi.contains(u'\\')) return FindBrugerfil(vaerdi);
    // The counterpart of layoutGemtGrafik: a bare name belongs to the layout folder. The two are
    // joined as they are, so mappe must end with a separator.
    return FindBrugerfil(mappe + vaerdi);
}

// Written in lower case because LayoutNoegler stores its names so. The first group is the text's
// number, the second its language.
const QRegularExpression& layoutTekstNoegle() {
    static const QRegularExpression re(QStringLiteral("^tekst([1-5])_([0-9]{1,3})$"));
    return re;
}

} // namespace

// Each catalogue is built once at first use and lives as long as the program, so the references
// handed out stay valid.
const std::vector<TFeltDef>& FeltKatalog(TDesignerTilstand tilstand) {
    static const std::vector<TFeltDef> formular = layoutFormularFelter();
    static const std::vector<TFeltDef> etiket = layoutEtiketFelter();
    return tilstand == TDesignerTilstand::Etiketark ? etiket : formular;
}

int FeltIndeks(TDesignerTilstand tilstand, const QString& noegle) {
    const std::vector<TFeltDef>& k = FeltKatalog(tilstand);
    for (size_t i = 0; i < k.size(); ++i)
        if (k[i].noegle.compare(noegle, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// The index is the design's sorting, but the layout file stores the text itself. A changed wording
// is not recognised in files already saved, which then fall back to the first choice.
const QStringList& SorteringsValg() {
    static const QStringList t{txt::SomIndtastetPaaBilag(), txt::Placering(), txt::Tekst(), txt::VareNr()};
    return t;
}

// The design counts these from 0, the file's "OCRValg" from 1.
const QStringList& BetalingsIdValg() {
    static const QStringList t{QStringLiteral("Fakturanr."), QStringLiteral("Debitornr."),
                               txt::DebitorOgFakturanr()};
    return t;
}

// Unlike the choice above, "OCRNr" holds this index unchanged, from 0.
const QStringList& BetalingsKontoValg() {
    static const QStringList t{QStringLiteral("Giro"), QStringLiteral("Kreditornr.")};
    return t;
}

// Gives one field state per catalogue entry, which the loader relies on when it indexes them. The
// file name is a placeholder text that UdenFilnavn recognises.
TDesign NytDesign(TDesignerTilstand tilstand) {
    TDesign d;
    d.tilstand = tilstand;
    d.filnavn = tilstand == TDesignerTilstand::Etiketark ? txt::NytEtiketdesign() : txt::NyFormular();
    d.felter.assign(FeltKatalog(tilstand).size(), TFeltTilstand{});
    return d;
}

QString FastTekst(const TDesign& d, int i, int sprog) {
    const auto it = d.fasteTekster.find({sprog, i});
    return it == d.fasteTekster.end() ? QString() : it->second;
}

// An empty text removes the entry instead of storing it; FastTekst gives an empty text either way.
void SaetFastTekst(TDesign& d, int i, int sprog, const QString& kommatekst) {
    if (kommatekst.isEmpty())
        d.fasteTekster.erase({sprog, i});
    else
        d.fasteTekster[{sprog, i}] = kommatekst;
}

bool OpgraderDesignfil(QStringList& linjer, const QString& fil) {
    // The old name is the beginning of the new one. Without this test a second run would turn
    // "ForfaldsdatogiroFIkort" into "ForfaldsdatogiroFIkortFIkort".
    const bool harNytForfald =
        std::any_of(linjer.begin(), linjer.end(),
                    [](const QString& l) { return l.contains(QStringLiteral("ForfaldsdatogiroFIkort")); });
    bool aendret = false;
    // Replaces inside the whole line, so one call renames the field's own lines, such as those
    // ending in X or FontNavn, and its entry in the "Felter" list.
    const auto erstat = [&](const QString& fra, const QString& til) {
        for (QString& l : linjer) {
            if (!l.contains(fra, Qt::CaseInsensitive)) continue;
            l.replace(fra, til, Qt::CaseInsensitive);
            aendret = true;
        }
    };
    erstat(QStringLiteral("GiroOCRlinie"), QStringLiteral("OCRlinje"));
    erstat(QStringLiteral("Girobelbcheckciffer"), QStringLiteral("Belbcheckcifre"));
    if (!harNytForfald) erstat(QStringLiteral("Forfaldsdatogiro"), QStringLiteral("ForfaldsdatogiroFIkort"));
    erstat(QStringLiteral("[#Fakturadato]"), QStringLiteral("[#Bilagsdato]"));
    // Loading a layout can thus write to its file, but a file already up to date is left
    // untouched.
    if (aendret) SkrivTekstfil(fil, linjer);
    return aendret;
}

TDesign LoadDesignFile(const QString& navngivet, TDesignerTilstand tilstand, bool brugSaettetsBetaling,
                       const TSaetBetaling& saet, const QString& formularMappe) {
    // The file of that name in any letter case; a save goes back to the very file read.
    const QString fil = FindBrugerfil(navngivet);
    const QByteArray bytes = LaesFilBytes(fil);
    // A text file of the program never holds a NUL: such a file is no layout, and saving over it
    // would lose whatever it is.
    if (bytes.contains('\0')) throw FileError(txt::Udfyld(txt::FormularenErBeskadiget(), {fil}));
    QStringList linjer = LaesTekstfil(fil);
    // Must come before the lookup table is built, since everything below asks for the new names
    // only.
    OpgraderDesignfil(linjer, fil);
    const LayoutNoegler v(linjer);

    TDesign d = NytDesign(tilstand);
    d.filnavn = fil;
    // Shared by all number lookups below. It may still hold an earlier value, so each use follows
    // a successful layoutHeltal in the same condition.
    qint32 tal = 0;

    // The paper is stored by name, not by index; an unknown or missing name gives index 1.
    const int papir = PapirNavne().indexOf(v(QStringLiteral("Papir")));
    d.papir = papir >= 0 ? papir : 1;
    d.retning = layoutHeltal(v(QStringLiteral("Retning")), tal) && tal == 1 ? 1 : 0;
    d.printerNavn = v(QStringLiteral("PrinterName"));
    // Stored as text again after parsing, so "007" becomes "7" and anything that is no whole
    // number becomes empty.
    d.tray = layoutHeltal(v(QStringLiteral("Tray")), tal) ? QString::number(tal) : QString();
    // Only read: DesignLinjer writes no "Printer" line, so the index is gone from the file after a
    // save.
    d.gammelPrinterIndeks = layoutHeltal(v(QStringLiteral("Printer")), tal) && tal >= 0 ? tal : -1;
    d.gentagDesign = v(QStringLiteral("GentagDesign")) == QLatin1String("1");
    d.bilagType = layoutHeltal(v(QStringLiteral("BilagType")), tal) && tal >= 0 && tal <= 17 ? quint8(tal) : 0;

    // Fixed texts of every language the file holds, listed or not, so none is lost at a save.
    for (auto it = v.alle().cbegin(); it != v.alle().cend(); ++it) {
        const QRegularExpressionMatch m = layoutTekstNoegle().match(it.key());
        if (!m.hasMatch() || it.value().isEmpty()) continue;
        const int sprog = m.captured(2).toInt();
        if (sprog < kLayoutMaksSprog) d.fasteTekster[{sprog, m.captured(1).toInt()}] = it.value();
    }

    for (int g = 0; g < 3; ++g) {
        d.grafik[size_t(g)].sti = layoutLaestGrafik(v(GrafikNoegler().at(g)), formularMappe);
        // Accepts 1 to 10000 percent; 0, a negative or an unreadable value gives 100.
        d.grafik[size_t(g)].procent =
            layoutHeltal(v(GrafikProcentNoegler().at(g)), tal) && tal > 0 && tal <= 10000 ? tal : 100;
    }
    // Must be set before the fields are read, because the default of their ExclText depends on it.
    d.etiket = v(QStringLiteral("Etiket")) == QLatin1String("1");

    if (tilstand == TDesignerTilstand::Etiketark) {
        // Both pitches stay as the text in the file, whatever it is; UdskrivEtiketter turns them
        // into numbers and refuses those it cannot use.
        d.horisontalAfst = v(QStringLiteral("HorisontalAfst"));
        d.vertikalAfst = v(QStringLiteral("VertikalAfst"));
    } else {
        // A number outside 0 to 500 is moved to the nearer limit, while a missing or unreadable
        // one gives 10.
        d.hoejreMargin = layoutHeltal(v(QStringLiteral("HoejreMargin")), tal) ? std::clamp(tal, 0, 500) : 10;
        // The two readers differ when the line is missing: til then gives off, ikkeFra gives on. A
        // layout without a "PrisKol" line therefore shows that column, but one without
        // "LocationKol" does not.
        const auto til = [&](const char* n) { return v(QLatin1String(n)) == QLatin1String("1"); };
        const auto ikkeFra = [&](const char* n) { return v(QLatin1String(n)) != QLatin1String("0"); };
        d.linier = til("Linier");
        d.sum = til("Sum");
        d.kolTitler = til("KolTitler");
        d.locationKol = til("LocationKol");
        d.decSep = til("DecSep");
        d.hideTextRows = til("HideTextRows");
        d.vareNrKol = ikkeFra("VareNrKol");
        d.prisKol = ikkeFra("PrisKol");
        d.rabatKol = ikkeFra("RabatKol");
        d.enhedKol = ikkeFra("EnhedKol");
        d.antalKol = ikkeFra("AntalKol");
        d.momsKol = ikkeFra("MomsKol");
        d.beloebKol = ikkeFra("BeloebKol");
        // indexOf gives -1 for an unknown text, which becomes 0, the order of entry.
        d.sortering = std::max(0, int(SorteringsValg().indexOf(v(QStringLiteral("SortListItem")))));
        // The set's choice is the starting value. The file's own replaces it only when the caller
        // allows that and the number is within the list.
        d.betalingsKonto = saet.betalingsKonto;
        if (!brugSaettetsBetaling && layoutHeltal(v(QStringLiteral("OCRNr")), tal) && tal >= 0 &&
            tal < BetalingsKontoValg().size())
            d.betalingsKonto = tal;
        d.betalingsId = saet.betalingsId;
        // Counted from 1 in the file: "3" selects index 2, and "0" is out of range and leaves the
        // set's choice.
        if (!brugSaettetsBetaling && layoutHeltal(v(QStringLiteral("OCRValg")), tal) && tal >= 1 &&
            tal <= BetalingsIdValg().size())
            d.betalingsId = tal - 1;
    }

    const QStringList felter = LeesKommatekst(v(QStringLiteral("Felter")));
    const std::vector<TFeltDef>& katalog = FeltKatalog(tilstand);
    for (size_t i = 0; i < katalog.size(); ++i) {
        const QString& k = katalog[i].noegle;
        TFeltTilstand& f = d.felter[i];
        // A field counts as placed only through the "Felter" list; position lines alone do not
        // place it.
        f.placeret = felter.contains(k, Qt::CaseInsensitive);
        const QString gentag = v(k + QStringLiteral("Gentag"));
        // Font and text settings are read for fields that are not placed as well; pictures have
        // none.
        if (!katalog[i].grafik) {
            const QString navn = v(k + QStringLiteral("FontNavn"));
            if (!navn.isEmpty()) f.FontNavn = navn;
            if (layoutHeltal(v(k + QStringLiteral("FontStr")), tal) && tal > 0 && tal <= 1000) f.FontStr = tal;
            f.FontFed = v(k + QStringLiteral("FontFed")) == QLatin1String("1");
            f.FontKur = v(k + QStringLiteral("FontKur")) == QLatin1String("1");
            f.FontUnd = v(k + QStringLiteral("FontUnd")) == QLatin1String("1");
            f.Farve = layoutHeltal(v(k + QStringLiteral("Farve")), tal) ? tal : 0;
            f.Gentag = gentag != QLatin1String("0");
            const QString excl = v(k + QStringLiteral("ExclText"));
            // An explicit "1" or "0" decides. Without one the value is the opposite of the
            // layout's label flag: labels on gives false, labels off gives true.
            f.ExclText = excl == QLatin1String("1") || (excl != QLatin1String("0") && !d.etiket);
            f.FixRightEdge = v(k + QStringLiteral("FixRightEdge")) == QLatin1String("1");
        }
        if (!f.placeret) continue;
        // Placed fields without a position are spread along a diagonal by catalogue index: index 5
        // lands at 20, 20. This keeps them from lying on top of each other.
        const qint32 standard = 4 * qint32(i);
        f.X = layoutHeltal(v(k + QStringLiteral("X")), tal) ? std::clamp(tal, -kLayoutMaksMm, kLayoutMaksMm) : standard;
        f.Y = layoutHeltal(v(k + QStringLiteral("Y")), tal) ? std::clamp(tal, -kLayoutMaksMm, kLayoutMaksMm) : standard;
        // Repeated here for the pictures, which the text branch above skips. A missing line counts
        // as repeat on.
        f.Gentag = gentag != QLatin1String("0");
    }
    return d;
}

QStringList DesignLinjer(const TDesign& d, int antalSprog, const QString& formularMappe) {
    QStringList ud;
    // Empty values get no line; the loader's lookup gives the same empty text for a missing name.
    const auto saet = [&ud](const QString& navn, const QString& vaerdi) {
        if (!vaerdi.isEmpty()) ud.append(navn + QLatin1Char('=') + vaerdi);
    };
    const auto flag = [&](const char* navn, bool b) { saet(QLatin1String(navn), layoutFlag(b)); };

    // An index outside the list is written as the name with index 1, the same fallback the loader
    // uses.
    saet(QStringLiteral("Papir"), PapirNavne().value(d.papir, PapirNavne().at(1)));
    saet(QStringLiteral("Retning"), QString::number(d.retning == 1 ? 1 : 0));
    saet(QStringLiteral("PrinterName"), d.printerNavn);
    saet(QStringLiteral("Tray"), d.tray);
    flag("GentagDesign", d.gentagDesign);
    saet(QStringLiteral("BilagType"), QString::number(d.bilagType));
    for (int g = 0; g < 3; ++g) {
        // Paths within the layout folder shrink to the bare name, so such a layout still finds its
        // pictures when the folder is moved.
        saet(GrafikNoegler().at(g), layoutGemtGrafik(d.grafik[size_t(g)].sti, formularMappe));
        saet(GrafikProcentNoegler().at(g), QString::number(d.grafik[size_t(g)].procent));
    }
    flag("Etiket", d.etiket);
    if (d.tilstand == TDesignerTilstand::Etiketark) {
        saet(QStringLiteral("HorisontalAfst"), d.horisontalAfst);
        saet(QStringLiteral("VertikalAfst"), d.vertikalAfst);
    } else {
        saet(QStringLiteral("HoejreMargin"), QString::number(d.hoejreMargin));
        flag("Linier", d.linier);
        flag("Sum", d.sum);
        flag("KolTitler", d.kolTitler);
        flag("VareNrKol", d.vareNrKol);
        flag("PrisKol", d.prisKol);
        flag("AntalKol", d.antalKol);
        flag("EnhedKol", d.enhedKol);
        flag("RabatKol", d.rabatKol);
        flag("MomsKol", d.momsKol);
        flag("BeloebKol", d.beloebKol);
        flag("LocationKol", d.locationKol);
        saet(QStringLiteral("SortListItem"), SorteringsValg().value(d.sortering, SorteringsValg().at(0)));
        flag("HideTextRows", d.hideTextRows);
        // The + 1 matches the - 1 in LoadDesignFile.
        saet(QStringLiteral("OCRValg"), QString::number(d.betalingsId + 1));
        saet(QStringLiteral("OCRNr"), QString::number(d.betalingsKonto));
        flag("DecSep", d.decSep);
    }
    // The languages of the list first, then any other language the design carries, each in order.
    int sidste = antalSprog - 1;
    // The texts are ordered by language first, so the last entry has the highest language. With 2
    // languages listed and a text in language 4 the loop runs from 0 to 4, and saet leaves out the
    // empty ones between.
    if (!d.fasteTekster.empty()) sidste = std::max(sidste, d.fasteTekster.rbegin()->first.first);
    for (int n = 0; n <= sidste; ++n)
        for (int i = 1; i <= 5; ++i)
            saet(QStringLiteral("Tekst%1_%2").arg(i).arg(n), FastTekst(d, i, n));

    QStringList placerede;
    const std::vector<TFeltDef>& katalog = FeltKatalog(d.tilstand);
    // The second bound covers a design with fewer field states than the catalogue has entries.
    for (size_t i = 0; i < katalog.size() && i < d.felter.size(); ++i) {
        const TFeltTilstand& f = d.felter[i];
        // A field that is not placed leaves no lines at all, so its font settings do not outlast a
        // save and a new load.
        if (!f.placeret) continue;
        const QString& k = katalog[i].noegle;
        placerede.append(k);
        if (!katalog[i].grafik) {
            saet(k + QStringLiteral("FontNavn"), f.FontNavn);
            saet(k + QStringLiteral("FontStr"), QString::number(f.FontStr));
            saet(k + QStringLiteral("FontFed"), layoutFlag(f.FontFed));
            saet(k + QStringLiteral("FontKur"), layoutFlag(f.FontKur));
            saet(k + QStringLiteral("FontUnd"), layoutFlag(f.FontUnd));
            saet(k + QStringLiteral("Farve"), QString::number(f.Farve));
        }
        saet(k + QStringLiteral("X"), QString::number(f.X));
        saet(k + QStringLiteral("Y"), QString::number(f.Y));
        saet(k + QStringLiteral("Gentag"), layoutFlag(f.Gentag));
        saet(k + QStringLiteral("ExclText"), layoutFlag(f.ExclText));
        saet(k + QStringLiteral("FixRightEdge"), layoutFlag(f.FixRightEdge));
    }
    // Filled while the fields were written, so the list names exactly the fields whose lines stand
    // above, in catalogue order.
    saet(QStringLiteral("Felter"), placerede.join(u','));
    return ud;
}

// Compares with both placeholder names whatever the mode, so they must stay the texts NytDesign
// uses.
bool UdenFilnavn(const TDesign& d) {
    return d.filnavn == txt::NyFormular() || d.filnavn == txt::NytEtiketdesign();
}

bool SaveDesignFile(const TDesign& d, int antalSprog, const QString& formularMappe) {
    // A new layout has no path yet. The caller must set filnavn first; until then nothing is
    // written and false is returned.
    if (UdenFilnavn(d)) return false;
    SkrivTekstfil(d.filnavn, DesignLinjer(d, antalSprog, formularMappe));
    return true;
}

// Counts the entries of the label file's language list; the result suits the antalSprog of
// DesignLinjer and TekstKolonner.
int AntalDokumentsprog() {
    return int(LeesKommatekst(HentSprogliste(EtiketFil())).size());
}

} // namespace kvist
