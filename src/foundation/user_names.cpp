/*
 * Checks the names a user types for journals, saved searches, groups and files, and gives back the
 * text to store. The limits of each kind are rows of one table, built on first use and only read
 * afterwards. TjekNavn holds a name against its row and only reports; NavnTilGem and GruppeIFelt
 * call it and turn the report into messages and a final answer. FilTilGem does the same for a
 * whole path, with the folder's own entries as the names already there. In the answers with a
 * choice, an existing name's own spelling wins over the typed one, so two entries differing only
 * in letter case do not arise from them.
 */
#include "foundation/user_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "foundation/codepage.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"

namespace kvist {

QString VistTegn(QChar c) {
    // A blank or a control character would be invisible between quotes, so these two get words,
    // the latter with its decimal code.
    if (c == u' ') return txt::TegnetMellemrum();
    if (ErStyretegn(c.unicode())) return txt::Udfyld(txt::TegnetStyretegn(), {QString::number(c.unicode())});
    return txt::Udfyld(txt::TegnetCiteret(), {QString(c)});
}

QString TegnUdenforTegnsaet(const QString& tekst) {
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (SomLatin1(tekst[i].unicode())) continue;
        // A pair of surrogates is one character the code page cannot hold either.
        const QString tegn = tekst[i].isHighSurrogate() && i + 1 < tekst.size() ? tekst.mid(i, 2) : QString(tekst[i]);
        // The round trip shows the loss: a character the code page lacks comes back as something
        // else, as "Ł" does, and so differs from what went in. A high surrogate at the very end of
        // the text has no partner and is tried alone.
        if (fromAnsi(toAnsi(tegn)) != tegn) return tegn;
    }
    return {};
}

QString FeltTegnFejl(const QString& felt, const QString& tekst) {
    const QString tegn = TegnUdenforTegnsaet(tekst);
    return tegn.isEmpty() ? QString() : txt::Udfyld(txt::NavnUdenforTegnsaet(), {felt, tegn});
}

QString NavnFejl(const QString& hvad, const QString& navn, const QString& forbudte) {
    // An empty name lands here too, since trimming it also gives nothing. The checks below see the
    // name untrimmed, so a tab at its end is reported as a control character.
    if (navn.trimmed().isEmpty()) return txt::Udfyld(txt::NavnKunMellemrum(), {hvad});
    for (const QChar c : navn)
        if (ErStyretegn(c.unicode()) || forbudte.contains(c))
            return txt::Udfyld(txt::NavnMaaIkkeIndeholde(), {hvad, VistTegn(c)});
    return FeltTegnFejl(hvad, navn);
}

// ---- The names table ----------------------------------------------------------------------------

namespace {

// What the input box of a name takes; no kind's file keeps a longer name of its own.
constexpr qsizetype kNavnHoejst = 255;

std::vector<TNavneregel> lavNavneregler() {
    // The rows are filled by position in the field order of TNavneregel: a field added in the
    // middle of the struct shifts every value after it. The journal row must stay first, as
    // Navneregel falls back on the front row.
    const QString ingen;
    std::vector<TNavneregel> r;
    // A journal's name is its file's name and its series key "BS_<name>" in status.dat, which is
    // read whatever the "=" in it.
    r.push_back({Navneart::Kassekladde, QStringLiteral("<navn>.kla, status.dat"), txt::KladdensNavn(), kFilnavnForbudte,
                 QStringLiteral("."), txt::KladdenavnSpecialtegn(), QStringLiteral(".kla"), 0, true,
                 txt::KladdeFindesAllerede(), ingen, {txt::StandardKladde()}});
    // The file keeps Name=Value, so a "=" in the name would move the split and cut the name short.
    r.push_back({Navneart::Soegning, QStringLiteral("erstat.dat"), txt::SoegningensNavn(), QStringLiteral("="), ingen,
                 ingen, ingen, kNavnHoejst, true, txt::SoegningFindesAllerede(), ingen, {}});
    r.push_back({Navneart::Oversigt, QStringLiteral("oversigter.dat"), txt::OversigtensNavn(), QStringLiteral("="),
                 ingen, ingen, ingen, kNavnHoejst, true, txt::OversigtFindesAllerede(), ingen, {}});
    // Besides "=", a name may not begin with "[", which starts a section header in this file.
    r.push_back({Navneart::Import, QStringLiteral("importer.dat"), txt::ImportensNavn(), QStringLiteral("="),
                 QStringLiteral("["), ingen, ingen, kNavnHoejst, true, txt::ImportFindesAllerede(), ingen, {}});
    // A group kind does not ask before replacing (false), so a taken name is refused, and its text
    // for a missing name makes an empty one a fault. The list at the end holds the program's own
    // nodes, which a group must not be confused with.
    r.push_back({Navneart::Varegruppe, QStringLiteral("regnskab.dat, varer.dat"), txt::VaregruppensNavn(), ingen,
                 ingen, ingen, ingen, kNavnHoejst, false, txt::GruppenFindesAllerede(), txt::GruppeSkalHaveNavn(),
                 {txt::KnudeVarer(), txt::KnudeAnvenderLagerstyring(), txt::KnudeBeholdningIBund(),
                  txt::KnudeMedReserverede(), txt::KnudeUdenReserverede(), txt::Soegeresultat()}});
    // The name stands inside a section header, "[DebGrp\<name>]", which a "]" in it would close
    // too early.
    r.push_back({Navneart::Kortgruppe, QStringLiteral("ini.dat"), txt::Gruppenavnet(), QStringLiteral("]"), ingen,
                 ingen, ingen, kNavnHoejst, false, txt::KortgruppenavnIBrug(), txt::GruppeSkalHaveNavn(),
                 {txt::KnudeKartotek(), txt::KnudeDebitorer(), txt::KnudeKreditorer(), txt::KnudeOevrige(),
                  txt::Soegeresultat()}});
    r.push_back({Navneart::Sagsgruppe, QStringLiteral("regnskab.dat, sager.dat"), txt::SagsgruppensNavn(), ingen,
                 ingen, ingen, ingen, kNavnHoejst, false, txt::GruppenFindesAllerede(), txt::GruppeSkalHaveNavn(),
                 {txt::SagerOrd(), txt::Soegeresultat()}});
    r.push_back({Navneart::Aktivitetstype, QStringLiteral("regnskab.dat, aktivitet.dat"), txt::AktivitetstypensNavn(),
                 ingen, ingen, ingen, ingen, kNavnHoejst, false, txt::AktivitetstypeFindes(),
                 txt::AktivitetstypeUdenNavn(),
                 {txt::AktiviteterOrd(), txt::KnudeFakturerbare(), txt::KnudeUdfoertOgOverfoert(),
                  txt::KnudeIkkeUdfoertIkkeOverfoert(), txt::KnudeUdfoertIkkeOverfoert(),
                  txt::KnudeIkkeFakturerbare(), txt::Soegeresultat()}});
    return r;
}

// The longest name of a file in mappe with the extension: the file's name fills what the folder
// allows, in bytes.
qsizetype laengsteFilnavn(const QString& mappe, const QString& endelse) {
    // pathconf gives -1 on failure or where there is no limit; 255 is used then. An empty mappe
    // asks about the working folder.
    const long graense =
        ::pathconf(QFile::encodeName(mappe.isEmpty() ? QStringLiteral(".") : mappe).constData(), _PC_NAME_MAX);
    // With a limit of 255 and ".kla", 251 bytes are left for the name.
    return (graense > 0 ? qsizetype(graense) : qsizetype(255)) - QFile::encodeName(endelse).size();
}

// What the characters and the length of a name (not empty, trimmed) break of the rule; empty when nothing.
QString tegnOgLaengde(const TNavneregel& r, const QString& navn, const QString& mappe) {
    // front() needs at least one character, so TjekNavn must have dealt with empty and blank names
    // before this.
    if (r.forbudtFoerst.contains(navn.front()))
        return txt::Udfyld(txt::NavnMaaIkkeBegyndeMed(), {r.hvad, VistTegn(navn.front())});
    for (const QChar c : navn) {
        if (ErStyretegn(c.unicode())) return txt::Udfyld(txt::NavnMaaIkkeIndeholde(), {r.hvad, VistTegn(c)});
        if (r.forbudte.contains(c))
            return r.forbudtTekst.isEmpty() ? txt::Udfyld(txt::NavnMaaIkkeIndeholde(), {r.hvad, VistTegn(c)})
                                            : r.forbudtTekst;
    }
    if (const QString fejl = FeltTegnFejl(r.hvad, navn); !fejl.isEmpty()) return fejl;
    // A file's name is measured in encoded bytes, where a letter such as "ø" can take two; the
    // other kinds count UTF-16 units against hoejst. That is why the journal row can leave hoejst
    // at 0.
    if (!r.endelse.isEmpty()) {
        const qsizetype hoejst = laengsteFilnavn(mappe, r.endelse);
        if (const qsizetype bytes = QFile::encodeName(navn).size(); bytes > hoejst)
            return txt::Udfyld(txt::NavnForLangtByte(), {r.hvad, QString::number(bytes), QString::number(hoejst)});
    } else if (navn.size() > r.hoejst) {
        return txt::Udfyld(txt::NavnForLangt(), {r.hvad, QString::number(r.hoejst), QString::number(navn.size())});
    }
    return {};
}

} // namespace

const std::vector<TNavneregel>& Navneregler() {
    // Built at the first call and kept for the program's life, so references to rows stay valid;
    // the texts in it are those of that first call.
    static const std::vector<TNavneregel> regler = lavNavneregler();
    return regler;
}

const TNavneregel& Navneregel(Navneart art) {
    for (const TNavneregel& r : Navneregler())
        if (r.art == art) return r;
    // A kind without a row gets the first one, so that the reference returned always refers to a
    // real row.
    return Navneregler().front();
}

TNavnetjek TjekNavn(Navneart art, const QString& navn, const QStringList& eksisterende, const QString& eget,
                    const QString& mappe) {
    const TNavneregel& r = Navneregel(art);
    TNavnetjek t;
    t.navn = navn.trimmed();
    // This looks at the text as typed, not trimmed: "" follows the kind's own rule and may pass
    // without a fault, while "   " is always a fault below.
    if (navn.isEmpty()) {
        t.fejl = r.udenTekst;
        return t;
    }
    if (t.navn.isEmpty()) {
        t.fejl = txt::Udfyld(txt::NavnKunMellemrum(), {r.hvad});
        return t;
    }
    if (t.fejl = tegnOgLaengde(r, t.navn, mappe); !t.fejl.isEmpty()) return t;
    // The thing's own name, in any letter case, is no other's.
    if (!eget.isEmpty() && t.navn.compare(eget, Qt::CaseInsensitive) == 0) return t;
    // A reserved name is a fault even where the kind would otherwise ask, as nothing may replace
    // the program's own.
    if (const QString fast = NavnUansetStoreBogstaver(r.reserverede, t.navn); !fast.isEmpty()) {
        t.findes = fast;
        t.fejl = r.spoerg ? txt::Udfyld(txt::NavnForbeholdt(), {r.hvad, fast})
                          : txt::Udfyld(r.findesTekst, {t.navn});
        return t;
    }
    // Where the kind asks, findes is set and fejl stays empty: the caller must look at both before
    // it stores.
    t.findes = NavnUansetStoreBogstaver(eksisterende, t.navn);
    if (!t.findes.isEmpty() && !r.spoerg) t.fejl = txt::Udfyld(r.findesTekst, {t.navn});
    return t;
}

std::optional<QString> NavnTilGem(Navneart art, const QString& navn, const QStringList& eksisterende,
                                  const QString& eget, const QString& titel, BeskedSvarer& svarer) {
    const TNavnetjek t = TjekNavn(art, navn, eksisterende, eget);
    if (!t.fejl.isEmpty()) {
        svarer.Besked(t.fejl, titel, MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    // No fault and no name means the user gave nothing, which ends quietly like a cancel.
    if (t.navn.isEmpty()) return std::nullopt;
    if (t.findes.isEmpty()) return t.navn;
    if (svarer.Besked(txt::Udfyld(Navneregel(art).findesTekst, {t.findes}), titel,
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return std::nullopt;
    // Typing "januar" over an existing "Januar" gives "Januar", so the old entry is overwritten
    // instead of gaining a twin.
    return t.findes;
}

std::optional<QString> GruppeIFelt(Navneart art, const QString& tekst, const QStringList& grupper,
                                   const QString& titel, BeskedSvarer& svarer) {
    // An engaged but empty result means "no group"; nullopt means the text was refused and the
    // editor must not store.
    if (tekst.isEmpty()) return QString();
    // Existing groups are matched before the rule is applied, so a group already there can be
    // chosen even if its name would be refused as a new one.
    if (const QString findes = NavnUansetStoreBogstaver(grupper, tekst.trimmed()); !findes.isEmpty()) return findes;
    const TNavnetjek t = TjekNavn(art, tekst, grupper);
    if (!t.fejl.isEmpty()) {
        svarer.Besked(t.fejl, titel, MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    return t.navn;
}

QString NavnUansetStoreBogstaver(const QStringList& navne, const QString& navn) {
    for (const QString& n : navne)
        if (n.compare(navn, Qt::CaseInsensitive) == 0) return n;
    return {};
}

QString FilUansetStoreBogstaver(const QString& fil) {
    const QFileInfo fi(fil);
    // exists() follows links and is false for one whose target is gone, so isSymLink() lets such a
    // link count as taken too.
    if (fi.exists() || fi.isSymLink()) return fil;
    // Hidden and System bring in dot files and special entries, which would otherwise be missed as
    // holders of the name.
    const QStringList navne = fi.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QString navn = NavnUansetStoreBogstaver(navne, fi.fileName());
    return navn.isEmpty() ? QString() : fi.dir().filePath(navn);
}

QString FilTilGem(const QString& fil, bool spurgt, const QString& titel, BeskedSvarer& svarer) {
    // Only the last part of the path is checked; the separators of the folders before it would
    // fail kFilnavnForbudte.
    const QString fejl = NavnFejl(txt::Filnavnet(), QFileInfo(fil).fileName(), kFilnavnForbudte);
    if (!fejl.isEmpty()) {
        svarer.Besked(fejl, titel, MB_OK | MB_ICONWARNING);
        return {};
    }
    const QString findes = FilUansetStoreBogstaver(fil);
    // The dialog's question counts only for the exact path: if it asked about "brev.txt" but
    // "Brev.txt" is what lies there, the user is asked again.
    if (findes.isEmpty() || (spurgt && findes == fil)) return fil;
    if (svarer.Besked(txt::Udfyld(txt::FilFindesAllerede(), {QDir::toNativeSeparators(findes)}), titel,
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return {};
    return findes;
}

} // namespace kvist
