/*
 * Keeps the import definitions of a folder in one ini-style file, with a section per import kind
 * and a comma text per named definition. Reading, saving and deleting go through laesImporter,
 * which first gathers the kinds' old files into the new one and then loads it afresh, so nothing
 * is cached between calls. Names written twice are handled in two steps:
 * UndersoegImportDefinitioner works out the corrected lines without writing them, and
 * RetImportDefinitioner later saves that result.
 */
#include "exchange/import_definitions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "exchange/exchange_texts.h"
#include "exchange/import_kinds.h"
#include "exchange/import_source.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/duplicate_keys.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/file_write.h"
#include "foundation/ini_text.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/user_names.h"

namespace kvist {

namespace {

// Even a plain lookup can write to the folder, as the migration runs first. If there is still no
// file, the caller gets an empty set.
TIniStrList laesImporter(const QString& mappe) {
    MigrerImportDefinitioner(mappe);
    TIniStrList ini;
    const QString fil = ImporterFil(mappe);
    if (QFileInfo::exists(fil)) ini.LoadFromFile(fil);
    return ini;
}

} // namespace

// An empty result means an unknown kind or one without a section; the functions that read, save
// and delete definitions then do nothing.
QString ImportSektion(int art) {
    const TImportArtDeklaration* d = ImportArtDeklaration(art);
    return d && d->Sektion ? d->Sektion() : QString();
}

// The 5 for an unknown kind is the position after the five fields every definition starts with (0
// to 4).
int ImportFoersteKolonnefelt(int art) {
    const TImportArtDeklaration* d = ImportArtDeklaration(art);
    return d ? d->FoersteKolonnefelt : 5;
}

// The number is stored with its units at position 3 and its tens at position 4: 12 gives "00021",
// and 7 gives "00070". Up to three characters of tegn replace the leading zeros.
QString ImportOptionstreng(int udelad, const QString& tegn, bool fjerde) {
    QString s = QStringLiteral("00000");
    const QString cifre = QString::number(std::max(0, udelad));
    s[3] = cifre.back();
    s[4] = QString::number(std::max(0, udelad) / 10).front();
    for (int i = 0; i < 3 && i < tegn.size(); ++i)
        s[i] = tegn[i];
    // Set last, so it replaces the units digit: 12 together with fjerde gives "00011".
    if (fjerde) s[3] = u'1';
    return s;
}

// Turns the two digits round again: "00021" is read as "12". An option of four characters, or one
// whose pair is no number, gives the units digit alone, and anything else 0.
int ImportUdeladFraOption(const QString& option) {
    if (option.size() < 4) return 0;
    if (option.size() >= 5) {
        if (const std::optional<qint64> n = TryParseInteger(QString(option[4]) + option[3], 0, 99)) return int(*n);
    }
    if (const std::optional<qint64> n = TryParseInteger(QString(option[3]), 0, 9)) return int(*n);
    return 0;
}

// The order of the fields must match ImportDefinitionFraTekst, and the columns must start at the
// kind's FoersteKolonnefelt.
QString ImportDefinitionTekst(int art, const TImportDefinition& d) {
    QStringList f;
    f << d.Fil << QString::number(d.Afgraenser) << (d.Citationstegn ? QStringLiteral("1") : QStringLiteral("0"))
      << d.Felt3 << d.Option;
    // This extra field takes position 5, which moves the columns of this kind one place on.
    if (art == ImportVarer) f << d.KreditorNr;
    for (const QString& k : d.Kolonner)
        f << TilEnLinje(k);
    return SkrivKommatekst(f);
}

// Accepts a value of any length: missing fields become empty, and Kolonner always gets
// antalKolonner entries. Columns beyond that number are dropped.
TImportDefinition ImportDefinitionFraTekst(int art, const QString& vaerdi, int antalKolonner) {
    const QStringList f = LeesKommatekst(vaerdi);
    auto felt = [&f](int i) { return i < f.size() ? f[i] : QString(); };
    TImportDefinition d;
    // The count as stored, before the padding, so a short definition can still be told from one
    // with empty columns.
    d.AntalFelter = static_cast<int>(f.size());
    d.Fil = felt(0);
    d.Afgraenser = static_cast<int>(TryParseInteger(felt(1), 0, 2).value_or(0));
    d.Citationstegn = felt(2) == QLatin1String("1");
    d.Felt3 = felt(3);
    d.Option = felt(4);
    if (art == ImportVarer) d.KreditorNr = felt(5);
    const int foerste = ImportFoersteKolonnefelt(art);
    for (int i = 0; i < antalKolonner; ++i)
        d.Kolonner << felt(foerste + i);
    return d;
}

QString ImporterFil(const QString& mappe) {
    return FilIMappe(mappe, txt::ImporterDat());
}

QStringList MigrerImportDefinitioner(const QString& mappe) {
    const QString fil = ImporterFil(mappe);
    // The new file's presence marks the migration as done. The link test covers a link whose
    // target is missing, for which exists() is false.
    if (QFileInfo::exists(fil) || QFileInfo(fil).isSymLink()) return {};
    TIniStrList ini;
    QStringList gamle, flyttet;
    for (const TImportArtDeklaration& art : ImportArter()) {
        if (!art.GammelFil || !art.Sektion) continue;
        const QString gammel = FilIMappe(mappe, QString::fromLatin1(art.GammelFil));
        if (!QFileInfo::exists(gammel)) continue;
        const QStringList linjer = LaesTekstfil(gammel);
        const QString sektion = art.Sektion();
        // A name written twice, whatever its letter case (as the check of the new file counts it):
        // the later definition moves under a name of its own that no name of the file has.
        TNoegler navne(Qt::CaseInsensitive, NoegleMedParentes);
        // All names are reserved before the first is met, so a new name made for a duplicate
        // cannot take one that appears further down.
        for (const QString& l : linjer)
            if (const std::optional<QString> n = NavnVaerdiNoegle(l)) navne.reserver(*n);
        for (qsizetype i = 0; i < linjer.size(); ++i) {
            const std::optional<QString> noegle = NavnVaerdiNoegle(linjer[i]);
            const QString vaerdi = linjer[i].mid(linjer[i].indexOf(u'=') + 1);
            if (!noegle || vaerdi.isEmpty()) continue;
            QString navn = *noegle;
            if (const std::optional<TDobbeltNoegle> d = navne.moed(i, navn)) {
                if (d->nyNoegle.isEmpty()) continue; // no name left: the first stays the one
                navn = d->nyNoegle;
                flyttet << txt::Udfyld(txt::ImportFlyttetToGange(),
                                       {QString::fromLatin1(art.GammelFil), *noegle, navn});
            }
            ini.WriteString(sektion, navn, vaerdi);
        }
        gamle << gammel;
    }
    // The new file is saved before an old one is removed, so a failed save that throws leaves the
    // old definitions in place. It is saved even when no old file was found.
    ini.SaveToFile(fil);
    for (const QString& g : gamle)
        if (!QFile::remove(g)) throw SkrivFejl(g);
    return flyttet;
}

namespace {

// A kind's section of the file: its header line and the lines of its keys (to its first empty
// line).
struct TImportAfsnit {
    // slut is one past the last line: a header at 0 with keys at 1 and 2 gives hoved 0 and slut 3.
    qsizetype hoved = -1, slut = -1;
};

// Every section of each kind in file order, by the kind's section name as the file first spells it.
std::vector<std::pair<QString, std::vector<TImportAfsnit>>> importAfsnit(const QStringList& linjer) {
    std::vector<std::pair<QString, std::vector<TImportAfsnit>>> ud;
    for (qsizetype i = 0; i < linjer.size(); ++i) {
        const QString& l = linjer[i];
        if (!l.startsWith(u'[') || !l.endsWith(u']')) continue;
        const QString sektion = l.mid(1, l.size() - 2);
        // Sections that belong to no kind are left out, so the check neither reports nor changes
        // them.
        const bool artsSektion = std::any_of(ImportArter().begin(), ImportArter().end(), [&](const auto& a) {
            return a.Sektion && a.Sektion().compare(sektion, Qt::CaseInsensitive) == 0;
        });
        if (!artsSektion) continue;
        TImportAfsnit a{i, i + 1};
        while (a.slut < linjer.size() && !linjer[a.slut].isEmpty())
            ++a.slut;
        const auto art = std::find_if(ud.begin(), ud.end(), [&](const auto& s) {
            return s.first.compare(sektion, Qt::CaseInsensitive) == 0;
        });
        if (art == ud.end())
            ud.push_back({sektion, {a}});
        else
            art->second.push_back(a);
        // The loop's ++i then lands on slut. A bracketed line inside the section is thereby passed
        // over as one of its lines, not taken as a new header.
        i = a.slut - 1;
    }
    return ud;
}

} // namespace

TImporterTjek UndersoegImportDefinitioner(const QString& mappe) {
    TImporterTjek t;
    t.flyttet = MigrerImportDefinitioner(mappe);
    t.fil = ImporterFil(mappe);
    if (!QFileInfo::exists(t.fil)) return t;
    TIniStrList ini;
    ini.LoadFromFile(t.fil);
    t.linjer = ini.Lines();
    // Until it is rebuilt at the end, rettet has the same line indexes as linjer, and both fjern
    // and flyt rely on that.
    t.rettet = t.linjer;
    // The lines a later section of a kind leaves (its header, its keys and the empty line before
    // it), and the keys that move to the end of the kind's first section.
    std::vector<bool> fjern(size_t(t.linjer.size()), false);
    std::map<qsizetype, QStringList> flyt;
    for (const auto& [sektion, afsnit] : importAfsnit(t.linjer)) {
        // One set of names serves all sections of the kind, because their keys end up together in
        // the first one.
        TNoegler navne(Qt::CaseInsensitive, NoegleMedParentes);
        for (const TImportAfsnit& a : afsnit)
            for (qsizetype j = a.hoved + 1; j < a.slut; ++j)
                if (const std::optional<QString> n = NavnVaerdiNoegle(t.linjer[j])) navne.reserver(*n);
        QStringList stavet; // the names of the first section as the file spells them (a lookup's)
        for (size_t k = 0; k < afsnit.size(); ++k) {
            const TImportAfsnit& a = afsnit[k];
            if (k > 0) {
                // Only the first header of a name counts: this section's definitions are not listed.
                t.afsnit = true;
                t.fund << txt::Udfyld(txt::ImportAfsnitToGange(),
                                      {sektion, QString::number(a.hoved + 1), QString::number(afsnit[0].hoved + 1)});
                for (qsizetype j = (a.hoved > 0 && t.linjer[a.hoved - 1].isEmpty() ? a.hoved - 1 : a.hoved); j < a.slut; ++j)
                    fjern[size_t(j)] = true;
            }
            for (qsizetype j = a.hoved + 1; j < a.slut; ++j) {
                QString& linje = t.rettet[j];
                if (const std::optional<QString> navn = NavnVaerdiNoegle(t.linjer[j])) {
                    // This comparison heeds letter case while navne does not: "Kunder" followed by
                    // "kunder" sets andenStavning, and a second "Kunder" sets ens.
                    const bool ens = stavet.contains(*navn);
                    if (k == 0) stavet << *navn;
                    if (const std::optional<TDobbeltNoegle> d = navne.moed(j, *navn); d && !d->nyNoegle.isEmpty()) {
                        if (k == 0) (ens ? t.ens : t.andenStavning) = true;
                        linje = MedNavnVaerdiNoegle(linje, d->nyNoegle);
                        t.fund << txt::Udfyld(txt::ImportNavnToGange(), {sektion, *navn, d->foersteNoegle, d->nyNoegle});
                    }
                }
                if (k > 0) flyt[afsnit[0].slut - 1] << linje;
            }
        }
    }
    QStringList rettet;
    for (qsizetype i = 0; i < t.rettet.size(); ++i) {
        if (!fjern[size_t(i)]) rettet << t.rettet[i];
        if (const auto f = flyt.find(i); f != flyt.end()) rettet << f->second;
    }
    t.rettet = rettet;
    return t;
}

QString ImporterDubletterBesked(const TImporterTjek& tjek) {
    QStringList laeser;
    // With both flags set the combined text is used; with only afsnit set, this part is left out.
    if (tjek.ens || tjek.andenStavning)
        laeser << (!tjek.andenStavning ? txt::ImporterDubletterEns()
                   : tjek.ens          ? txt::ImporterDubletterBegge()
                                       : txt::ImporterDubletterStoreBogstaver());
    if (tjek.afsnit) laeser << txt::ImporterAfsnitVisesIkke();
    return txt::Udfyld(txt::ImporterDubletter(), {QDir::toNativeSeparators(tjek.fil), tjek.fund.join(QStringLiteral("\r")),
                                                  laeser.join(QLatin1Char(' '))});
}

QString ImporterFlyttetBesked(const TImporterTjek& tjek) {
    return txt::Udfyld(txt::ImporterFlyttet(), {QDir::toNativeSeparators(tjek.fil), tjek.flyttet.join(QStringLiteral("\r"))});
}

// tjek should describe the file as it now stands: a change made after the check is overwritten and
// survives only in the copy.
void RetImportDefinitioner(const TImporterTjek& tjek) {
    // The copy comes first, so if it throws, the file has not been touched.
    writeFileAtomic(BeskadigetKopinavn(tjek.fil, BeskadigetTidspunkt()), LaesFilBytes(tjek.fil));
    TIniStrList ini;
    ini.Lines() = tjek.rettet;
    ini.SaveToFile(tjek.fil);
}

QStringList ImportDefinitionNavne(const QString& mappe, int art) {
    QStringList navne;
    const QString sektion = ImportSektion(art);
    if (sektion.isEmpty()) return navne;
    laesImporter(mappe).ReadSection(sektion, navne);
    return navne;
}

// An empty string may mean an unknown kind, a missing name or an empty value.
QString LaesImportDefinition(const QString& mappe, int art, const QString& navn) {
    const QString sektion = ImportSektion(art);
    if (sektion.isEmpty()) return QString();
    return laesImporter(mappe).ReadString(sektion, navn, QString());
}

// Loads the whole file and writes it back, so the other definitions stay; an existing value under
// the name is replaced.
void GemImportDefinition(const QString& mappe, int art, const QString& navn, const QString& vaerdi) {
    const QString sektion = ImportSektion(art);
    if (sektion.isEmpty() || navn.isEmpty()) return;
    TIniStrList ini = laesImporter(mappe);
    ini.WriteString(sektion, navn, vaerdi);
    ini.SaveToFile(ImporterFil(mappe));
}

// The file is written back even if the name was not in it.
void SletImportDefinition(const QString& mappe, int art, const QString& navn) {
    const QString sektion = ImportSektion(art);
    if (sektion.isEmpty()) return;
    TIniStrList ini = laesImporter(mappe);
    ini.DeleteKey(sektion, navn);
    ini.SaveToFile(ImporterFil(mappe));
}

} // namespace kvist
