/*
 * Keeps the card groups of a set, which live in two places: names and terms as sections of
 * "ini.dat", and the members of general groups as blocks in "grpmedl.dat" tied to those sections
 * by id. Opening runs in a fixed order: OpbygKortgrupper builds the groups from ini,
 * SkrivManglendeGruppeIds stores fresh ids, then IndlaesGruppemedlemmer fills in members by id.
 * Changes work on TIniStrList and TKortgrupper in memory, and the caller sees to it that both are
 * saved. The last functions check a group and carry it into the linked following year.
 */
#include "cards_items/card_groups.h"

#include <QDir>
#include <QFileInfo>
#include <limits>
#include <QtEndian>
#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/user_names.h"
#include "cards_items/cards_texts.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

// The section name of a "[...]" header line of a debtor or creditor group, empty for any other line.
QString Gruppesektion(const QString& linje) {
    // General groups give an empty result too, since they have no collective account for
    // FlytSamlekonto to move.
    if (!linje.startsWith(QLatin1Char('[')) || !linje.endsWith(QLatin1Char(']'))) return {};
    const QString sektion = linje.mid(1, linje.size() - 2);
    if (sektion.startsWith(QStringLiteral("DebGrp\\"), Qt::CaseInsensitive) ||
        sektion.startsWith(QStringLiteral("KredGrp\\"), Qt::CaseInsensitive))
        return sektion;
    return {};
}

} // namespace

// Walks the header lines to keep file order, then lets ReadString look up the key in the section
// found. Accounts are compared as text, so "05600" is not "5600". A group without the key counts
// as "0", so a search for "0" finds it.
bool GruppeMedSamlekonto(const TIniStrList& ini, const QString& konto, int art, QString& navn) {
    QString praefiks;
    if (art == SamlegruppeDebitor)
        praefiks = QStringLiteral("DebGrp\\");
    else if (art == SamlegruppeKreditor)
        praefiks = QStringLiteral("KredGrp\\");
    else
        return false;
    for (const QString& linje : ini.Lines()) {
        if (!linje.startsWith(QLatin1Char('[')) || !linje.endsWith(QLatin1Char(']'))) continue;
        const QString sektion = linje.mid(1, linje.size() - 2);
        if (!sektion.startsWith(praefiks, Qt::CaseInsensitive)) continue;
        if (ini.ReadString(sektion, QStringLiteral("Samlekonto"), QStringLiteral("0")) == konto) {
            // The name is what follows the prefix: from "DebGrp\Kunder" the first 7 characters go
            // and "Kunder" is left, in the file's own letter case.
            navn = sektion.mid(praefiks.size());
            return true;
        }
    }
    return false;
}

// One pass over the raw lines, with iGruppe telling whether a "Samlekonto" line met now would
// belong to a debtor or creditor group. Moving "5600" to "5610" changes "Samlekonto=5600" but not
// "Samlekonto=56001", because the whole rest of the line is compared. An empty or unchanged number
// does nothing.
bool FlytSamlekonto(TIniStrList& ini, const QString& gammel, const QString& ny) {
    if (gammel.isEmpty() || ny.isEmpty() || gammel == ny) return false;
    const QString noegle = QStringLiteral("Samlekonto=");
    QStringList& linjer = ini.Lines();
    bool iGruppe = false; // within a group's section, before its first "Samlekonto" line
    bool flyttet = false;
    for (QString& linje : linjer) {
        if (linje.isEmpty()) {
            iGruppe = false; // an empty line ends the section
        } else if (linje.startsWith(QLatin1Char('['))) {
            // A new header decides afresh, so a section that follows another without an empty line
            // between them is still judged by its own name.
            iGruppe = !Gruppesektion(linje).isEmpty();
        } else if (iGruppe && linje.startsWith(noegle)) {
            iGruppe = false; // only the first is read
            // Written in its own line, so the rest of the file keeps its order.
            if (linje.mid(noegle.size()) == gammel) {
                linje = noegle + ny;
                flyttet = true;
            }
        }
    }
    // The lines were changed directly in the list, so the mark that it needs saving is set by
    // hand.
    if (flyttet) ini.Modified = true;
    return flyttet;
}

namespace {

const QString kGrpMedl = QStringLiteral("grpmedl.dat");

// The group names of one kind in the file's order: every line beginning "[" + prefix + "\", up to
// the first "]".
QStringList gruppenavneIFilorden(const TIniStrList& ini, const QString& praefiks) {
    // The bracket and backslash belong to the start, so a section such as "[DebGrpX\A]" is not
    // taken for a debtor group.
    const QString start = QLatin1Char('[') + praefiks + QLatin1Char('\\');
    QStringList navne;
    for (int i = 0; i < ini.Count(); ++i) {
        const QString& linje = ini[i];
        if (!linje.startsWith(start)) continue;
        // In "[DebGrp\Kunder]" the start is 8 characters and the "]" stands at 14, which gives the
        // 6 characters "Kunder". Without a "]" the rest of the line is the name.
        const int slut = linje.indexOf(QLatin1Char(']'), start.size());
        navne.append(slut < 0 ? linje.mid(start.size()) : linje.mid(start.size(), slut - start.size()));
    }
    return navne;
}

// The same sorted without regard to case.
QStringList gruppenavne(const TIniStrList& ini, const QString& praefiks) {
    // The sort is stable, so names that compare equal stay in the order of the file.
    QStringList navne = gruppenavneIFilorden(ini, praefiks);
    std::stable_sort(navne.begin(), navne.end(),
                     [](const QString& a, const QString& b) { return compareTextDanish(a, b) < 0; });
    return navne;
}

// Appends four bytes, lowest first, whatever the byte order of the machine. Negative ids pass
// through as two's complement: -1 becomes FF FF FF FF, and LaesGruppemedlemmer casts it back to
// -1.
void skrivTal(QByteArray& ud, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    ud.append(b, 4);
}

} // namespace

QString KnudeKartotek() { return txt::KnudeKartotek(); }
QString KnudeDebitorer() { return txt::KnudeDebitorer(); }
QString KnudeKreditorer() { return txt::KnudeKreditorer(); }
QString KnudeOevrige() { return txt::KnudeOevrige(); }
QString KnudeSoegeresultat() { return txt::Soegeresultat(); }

// The comparison is exact, so a fixed text in other letter case counts as a group here; TjekGruppe
// leaves the stricter test of new names to TjekNavn.
bool ErKortgruppe(const QString& navn) {
    return navn != KnudeKartotek() && navn != KnudeDebitorer() && navn != KnudeKreditorer() &&
           navn != KnudeOevrige() && navn != KnudeSoegeresultat();
}

// Shares its scan with the tree's lists but skips the sorting. value(0) gives an empty text when
// the list is empty.
QString FoersteKortgruppe(const TIniStrList& ini, int art) {
    if (art != GruppeDebitor && art != GruppeKreditor) return QString();
    return gruppenavneIFilorden(ini, art == GruppeDebitor ? QStringLiteral("DebGrp") : QStringLiteral("KredGrp"))
        .value(0);
}

void OpbygKortgrupper(const TIniStrList& ini, TKortgrupper& grupper,
                      const std::function<bool(qint32)>& brugtINytAar) {
    // Everything is dropped, members and kept blocks included, so the members file has to be read
    // again after each rebuild.
    grupper = TKortgrupper{};
    grupper.Debitorgrupper = gruppenavne(ini, QStringLiteral("DebGrp"));
    grupper.Kreditorgrupper = gruppenavne(ini, QStringLiteral("KredGrp"));
    // The groups with an id of their own first, so a fresh id never takes one a later group has.
    std::vector<size_t> udenId;
    for (const QString& navn : gruppenavne(ini, QStringLiteral("GenGrp"))) {
        TGenerelGruppe g;
        g.Navn = navn;
        // Read as text, so that a missing or malformed id can be told from a real number; the
        // limits are those of the 32-bit field in "grpmedl.dat".
        const QString id = ini.ReadString(QStringLiteral("GenGrp\\") + navn, QStringLiteral("Id"), QString());
        const std::optional<qint64> tal = TryParseInteger(id, std::numeric_limits<qint32>::min(),
                                                          std::numeric_limits<qint32>::max());
        if (tal)
            g.Data.Id = qint32(*tal);
        else
            udenId.push_back(grupper.Generelle.size());
        grupper.Generelle.push_back(std::move(g));
    }
    // Each fresh id is stored before the next one is sought, so two groups without ids never end
    // up sharing one.
    for (size_t i : udenId)
        grupper.Generelle[i].Data.Id = NytGruppeId(grupper, brugtINytAar);
}

// Uses the same test as OpbygKortgrupper, so the sections written are those whose groups got a
// fresh id there; grupper must therefore be built from this ini. Ids already valid are left as
// they stand. Without this step a later opening could number the groups differently and give
// members to the wrong group.
bool SkrivManglendeGruppeIds(TIniStrList& ini, const TKortgrupper& grupper) {
    bool skrevet = false;
    for (const TGenerelGruppe& g : grupper.Generelle) {
        const QString sektion = Gruppesektion(GruppeGenerel, g.Navn);
        const QString id = ini.ReadString(sektion, QStringLiteral("Id"), QString());
        if (TryParseInteger(id, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())) continue;
        ini.WriteString(sektion, QStringLiteral("Id"), QString::number(g.Data.Id));
        skrevet = true;
    }
    return skrevet;
}

// Counts down from -1 to the first free id. With groups on -1 and -3 and a kept block on -2 the
// answer is -4, provided the following year does not use it.
qint32 NytGruppeId(const TKortgrupper& grupper, const std::function<bool(qint32)>& brugtINytAar) {
    const auto ukendt = [&](qint32 id) {
        return std::any_of(grupper.UkendteBlokke.begin(), grupper.UkendteBlokke.end(),
                           [id](const TGrpMedl& b) { return b.Id == id; });
    };
    for (qint32 id = -1;; --id) {
        if (GenerelGruppeVedId(grupper, id) >= 0 || ukendt(id)) continue;
        // Asked last, for ids that are free in this set, because the answer may cost a read of the
        // following year's file.
        if (brugtINytAar && brugtINytAar(id)) continue;
        return id;
    }
}

// Gives a place in Generelle, where -1 means none; ids are often negative themselves, so the two
// must not be mixed up.
int GenerelGruppeVedId(const TKortgrupper& grupper, qint32 id) {
    for (size_t i = 0; i < grupper.Generelle.size(); ++i)
        if (grupper.Generelle[i].Data.Id == id) return int(i);
    return -1;
}

int GenerelGruppeVedNavn(const TKortgrupper& grupper, const QString& navn) {
    for (size_t i = 0; i < grupper.Generelle.size(); ++i)
        if (grupper.Generelle[i].Navn == navn) return int(i);
    return -1;
}

// A group with id -1 and members 7 and 9 becomes the four numbers -1, 2, 7, 9, that is 16 bytes. A
// group without members still gets its id and a count of 0.
QByteArray GruppemedlemmerBytes(const TKortgrupper& grupper) {
    QByteArray ud;
    for (const TGenerelGruppe& g : grupper.Generelle) {
        skrivTal(ud, quint32(g.Data.Id));
        skrivTal(ud, quint32(g.Data.Medlemmer.size()));
        for (quint32 nr : g.Data.Medlemmer)
            skrivTal(ud, nr);
    }
    for (const TGrpMedl& b : grupper.UkendteBlokke) {
        if (GenerelGruppeVedId(grupper, b.Id) >= 0) continue; // a group took the id after all
        skrivTal(ud, quint32(b.Id));
        skrivTal(ud, quint32(b.Medlemmer.size()));
        for (quint32 nr : b.Medlemmer)
            skrivTal(ud, nr);
    }
    return ud;
}

// Reads the data as a row of 32-bit numbers with i as the place of the next one. The groups must
// already have their ids, since blocks find their group by id. From -1, 2, 7, 9, -2 the group -1
// gets 7 and 9, and the lone -2 is told as a broken end. Blocks read before a fault stay in force,
// and a group without a block keeps the members it had.
QStringList LaesGruppemedlemmer(const QByteArray& data, const QString& fil, TKortgrupper& grupper) {
    QStringList fejl;
    // Emptied first, so reading the file twice does not double the kept blocks.
    grupper.UkendteBlokke.clear();
    const qsizetype antalTal = data.size() / 4;
    auto tal = [&](qsizetype i) { return qFromLittleEndian<quint32>(data.constData() + i * 4); };
    qsizetype i = 0;
    while (i < antalTal) {
        const qint32 id = qint32(tal(i++));
        if (i >= antalTal) {
            fejl.append(txt::Udfyld(txt::GrpMedlAfbrudt(), {QDir::toNativeSeparators(fil)}));
            break;
        }
        const qint32 n = qint32(tal(i++));
        // i is already past the count, so antalTal - i is what is left to read. Testing before any
        // member is fetched keeps a damaged count from reaching beyond the data; a count above
        // 2147483647 shows up as negative.
        if (n < 0 || n > antalTal - i) {
            fejl.append(txt::Udfyld(txt::GrpMedlAfbrudt(), {QDir::toNativeSeparators(fil)}));
            break;
        }
        const int g = GenerelGruppeVedId(grupper, id);
        if (g < 0) {
            // The groups are the sections of ini.dat beside the file: one of the two is damaged.
            const QString ini = QFileInfo(fil).absoluteDir().filePath(QStringLiteral("ini.dat"));
            fejl.append(txt::Udfyld(txt::IngenNodeMedId(), {QString::number(id)}) + QStringLiteral("\r\r") +
                        txt::Udfyld(txt::IngenNodeMedIdFiler(), {QDir::toNativeSeparators(fil), QString::number(id),
                                                                 QDir::toNativeSeparators(ini)}));
            // The members are kept though no group claims them, because GemGruppemedlemmer
            // replaces the whole file and would otherwise lose them.
            TGrpMedl blok;
            blok.Id = id;
            for (qint32 k = 0; k < n; ++k)
                blok.Medlemmer.push_back(tal(i + k));
            grupper.UkendteBlokke.push_back(std::move(blok));
        } else {
            std::vector<quint32>& m = grupper.Generelle[size_t(g)].Data.Medlemmer;
            // When the file has two blocks of the same id, the later one replaces the earlier.
            m.clear();
            m.reserve(size_t(n));
            for (qint32 k = 0; k < n; ++k)
                m.push_back(tal(i + k));
        }
        // Steps over the members in both cases, so a block of unknown id does not disturb the
        // reading of those after it.
        i += n;
    }
    // One to three bytes left over make no whole number. They are told when no other fault was
    // found, so a broken file is not reported twice for the same end.
    if (fejl.isEmpty() && data.size() % 4 != 0)
        fejl.append(txt::Udfyld(txt::GrpMedlAfbrudt(), {QDir::toNativeSeparators(fil)}));
    return fejl;
}

// Runs after OpbygKortgrupper and the giving of ids. A file that cannot be read leaves the groups
// as they were and becomes a message, so the opening goes on.
void IndlaesGruppemedlemmer(const QString& mappe, TKortgrupper& grupper, BeskedSvarer& svarer) {
    const QString fil = FilIMappe(AddBackslash(mappe), kGrpMedl);
    if (!QFileInfo::exists(fil)) return;
    QStringList fejl;
    try {
        fejl = LaesGruppemedlemmer(LaesFilBytes(fil), fil, grupper);
    } catch (const KvistError& e) {
        fejl.append(e.message());
    }
    for (const QString& f : fejl)
        svarer.Besked(f, txt::Fejl(), MB_OK | MB_ICONERROR);
}

// Replaces the whole file, so grupper must have had its members read first; groups just built from
// ini would be written with no members.
void GemGruppemedlemmer(const QString& mappe, const TKortgrupper& grupper) {
    // What was written is what the next opening compares the file with.
    SkrivSaetfiler(mappe, {{kGrpMedl, GruppemedlemmerBytes(grupper)}});
}

// Appends to ud without emptying it. An unknown group name or a group without members adds
// nothing.
void KortIGenerelGruppe(const QString& navn, const QStringList& kortListe, const TKortgrupper& grupper,
                        QStringList& ud) {
    const int g = GenerelGruppeVedNavn(grupper, navn);
    if (g < 0) return;
    const std::vector<quint32>& m = grupper.Generelle[size_t(g)].Data.Medlemmer;
    if (m.empty()) return;
    for (const QString& linje : kortListe) {
        // The range is that of the 32-bit member numbers, so the cast below loses nothing. A card
        // line whose number cannot be read belongs to no group.
        const std::optional<qint64> nr = TryParseInteger(HentFoersteFelt(linje), 0, 0xFFFFFFFFLL);
        if (nr && std::find(m.begin(), m.end(), quint32(*nr)) != m.end()) ud.append(linje);
    }
}

// A group that loses its last member stays in the list. The result tells the caller whether the
// members file needs writing.
bool FjernKortFraAlleGrupper(quint32 nr, TKortgrupper& grupper) {
    bool fjernet = false;
    for (TGenerelGruppe& g : grupper.Generelle) {
        auto i = std::find(g.Data.Medlemmer.begin(), g.Data.Medlemmer.end(), nr);
        if (i == g.Data.Medlemmer.end()) continue;
        g.Data.Medlemmer.erase(i);
        fjernet = true;
    }
    return fjernet;
}

// The group must be in the lists before its section is erased; a name not found there leaves ini
// untouched. Nothing is saved here: after deleting a general group both files need writing, or its
// old block in "grpmedl.dat" is reported as an unknown id at the next reading.
bool SletKortgruppe(TIniStrList& ini, TKortgrupper& grupper, int art, const QString& navn) {
    QString praefiks;
    bool fundet = false;
    if (art == GruppeDebitor) {
        praefiks = QStringLiteral("DebGrp");
        fundet = grupper.Debitorgrupper.removeOne(navn);
    } else if (art == GruppeKreditor) {
        praefiks = QStringLiteral("KredGrp");
        fundet = grupper.Kreditorgrupper.removeOne(navn);
    } else if (art == GruppeGenerel) {
        praefiks = QStringLiteral("GenGrp");
        const int i = GenerelGruppeVedNavn(grupper, navn);
        if (i >= 0) {
            // Later general groups move up one place, so an index found before this no longer
            // holds.
            grupper.Generelle.erase(grupper.Generelle.begin() + i);
            fundet = true;
        }
    }
    if (!fundet) return false;
    ini.EraseSection(praefiks + QLatin1Char('\\') + navn);
    ini.Modified = true;
    return true;
}

// The number is replaced in its place, so the order of the members is kept. If ny is a member
// already, the group holds it twice afterwards.
bool OmnummererKortIGrupper(quint32 gammel, quint32 ny, TKortgrupper& grupper) {
    bool aendret = false;
    for (TGenerelGruppe& g : grupper.Generelle) {
        auto i = std::find(g.Data.Medlemmer.begin(), g.Data.Medlemmer.end(), gammel);
        if (i == g.Data.Medlemmer.end()) continue;
        *i = ny;
        aendret = true;
    }
    return aendret;
}

// ---- Making and changing groups ------------------------------------------------------------------

namespace {

// Reader and writer share these two keys, so a change of spelling here affects both and leaves the
// values in existing files unfound.
const QString kGrpAntalDage = QStringLiteral("Antal dage");
const QString kGrpMaaneder = QString::fromUtf8("Måneder");

// Any kind other than debtor and creditor falls through to the general prefix, GruppeFast too, so
// callers keep fixed nodes out.
QString gruppePraefiks(int art) {
    return art == GruppeDebitor ? QStringLiteral("DebGrp") : art == GruppeKreditor ? QStringLiteral("KredGrp")
                                                                                    : QStringLiteral("GenGrp");
}

// Decides for reading, writing and checking alike whether a group has payment terms or just notes.
bool kortgruppeHarTerminer(int art) {
    return art == GruppeDebitor || art == GruppeKreditor;
}

// The following year's "ini.dat" when its folder and file are there, else an empty text.
QString kortgruppeNytAarIni(const QString& nytAarMappe) {
    // An empty path, a missing folder and a missing file all give the same empty answer; the
    // callers decide whether that is worth a message.
    if (nytAarMappe.isEmpty() || !QFileInfo(nytAarMappe).isDir()) return {};
    const QString fil = FilIMappe(AddBackslash(nytAarMappe), QStringLiteral("ini.dat"));
    return QFileInfo(fil).isFile() ? fil : QString();
}

} // namespace

QString Gruppesektion(int art, const QString& navn) {
    return gruppePraefiks(art) + QLatin1Char('\\') + navn;
}

QString GruppeTypeBogstav(int art) {
    return art == GruppeDebitor ? QStringLiteral("D") : art == GruppeKreditor ? QStringLiteral("K") : QStringLiteral("G");
}

// Compares names exactly, letter case included, and treats any other art as general.
bool KortgruppeFindes(const TKortgrupper& grupper, int art, const QString& navn) {
    if (art == GruppeDebitor) return grupper.Debitorgrupper.contains(navn);
    if (art == GruppeKreditor) return grupper.Kreditorgrupper.contains(navn);
    return GenerelGruppeVedNavn(grupper, navn) >= 0;
}

// For a general group the terms keep the defaults of the struct, as the reading stops after the
// notes. AntalDage stays text, so what the file holds can be shown even when it is no number;
// TjekGruppe does the judging.
TGruppebetingelser LaesGruppebetingelser(const TIniStrList& ini, int art, const QString& navn,
                                         const QString& basisvaluta, int sprogkode) {
    TGruppebetingelser b;
    const QString sektion = Gruppesektion(art, navn);
    b.Noter = LeesKommatekst(ini.ReadString(sektion, QStringLiteral("Noter"), QString()));
    if (!kortgruppeHarTerminer(art)) return b;
    b.AntalDage = ini.ReadString(sektion, kGrpAntalDage, QStringLiteral("14"));
    b.Maaneder = ini.ReadInteger(sektion, kGrpMaaneder, 0);
    b.Hverdag = ini.ReadBool(sektion, QStringLiteral("Hverdag"), true);
    b.Rabat = ini.ReadString(sektion, QStringLiteral("Rabat"), QString());
    b.Samlekonto = ini.ReadString(sektion, QStringLiteral("Samlekonto"), QStringLiteral("0"));
    b.Valuta = ini.ReadString(sektion, QStringLiteral("Valuta"), basisvaluta);
    b.Liste = ini.ReadInteger(sektion, QStringLiteral("Liste"), 0);
    b.Sprogkode = sprogkode;
    return b;
}

// Changes the section in ini and leaves saving to the caller. Keys it does not name, such as a
// general group's "Id", are not touched.
void SkrivGruppebetingelser(TIniStrList& ini, const QString& sektion, int art, const TGruppebetingelser& b) {
    ini.WriteString(sektion, QStringLiteral("Type"), GruppeTypeBogstav(art));
    ini.WriteString(sektion, QStringLiteral("Noter"), b.Noter.isEmpty() ? QString() : SkrivKommatekst(b.Noter));
    if (!kortgruppeHarTerminer(art)) return;
    ini.WriteString(sektion, kGrpAntalDage, b.AntalDage);
    ini.WriteInteger(sektion, kGrpMaaneder, b.Maaneder);
    ini.WriteBool(sektion, QStringLiteral("Hverdag"), b.Hverdag);
    ini.WriteString(sektion, QStringLiteral("Rabat"), b.Rabat);
    ini.WriteString(sektion, QStringLiteral("Samlekonto"), b.Samlekonto);
    ini.WriteString(sektion, QStringLiteral("Valuta"), b.Valuta);
    ini.WriteInteger(sektion, QStringLiteral("Liste"), b.Liste);
    // With -1 an existing "Sprogkode" in the section stays as it is; it is not cleared.
    if (b.Sprogkode >= 0) ini.WriteInteger(sektion, QStringLiteral("Sprogkode"), b.Sprogkode);
}

// The rules are tried in the order name, days, account, and the first message is returned.
std::optional<QString> TjekGruppe(const TKortgrupper& grupper, int art, const QString& origNavn, const QString& navn,
                                  const TGruppebetingelser& b, const QString& samlekontoFelt) {
    // A group that keeps its name as it stands keeps what the file already holds; any other name
    // goes by the names table: no other group of the kind nor a node of the tree whatever its
    // letter case (sections are found without regard to case, so two such groups would share one),
    // and what the section's name in "ini.dat" can hold. Its own name in other letter case passes.
    if (navn.isEmpty() || navn != origNavn) {
        QStringList navne;
        if (art == GruppeDebitor)
            navne = grupper.Debitorgrupper;
        else if (art == GruppeKreditor)
            navne = grupper.Kreditorgrupper;
        else
            for (const TGenerelGruppe& g : grupper.Generelle)
                navne << g.Navn;
        // navne holds the group's present name too, so origNavn goes along to let a change of
        // letter case pass. A fixed node text is no group's name and is sent as empty.
        const TNavnetjek tjek = TjekNavn(Navneart::Kortgruppe, navn, navne, ErKortgruppe(origNavn) ? origNavn : QString());
        if (!tjek.fejl.isEmpty()) return tjek.fejl;
    }
    if (!kortgruppeHarTerminer(art)) return std::nullopt;
    // An empty text or "14 dage" is refused here. General groups have returned above, since they
    // have no terms to check.
    if (!TryParseInteger(b.AntalDage)) return txt::GruppeAntalDageHeltTal();
    if (b.Samlekonto.isEmpty()) return txt::Udfyld(txt::GruppeSkalHaveKonto(), {samlekontoFelt});
    return std::nullopt;
}

// Changes the card lines alone; the group's section and the card files are for the caller to
// write.
int OmdoebKortgruppe(QStringList& kortListe, const QString& gammel, const QString& ny, int felt) {
    return ErstatFeltVaerdi(gammel, ny, felt, kortListe);
}

// False can also mean that the year or its file could not be read, which the user has then been
// told, so it is no proof that the group is missing there.
bool GruppeFindesINytAar(const QString& nytAarMappe, const QString& sektion, BeskedSvarer& svarer) {
    const QString fil = kortgruppeNytAarIni(nytAarMappe);
    if (fil.isEmpty()) {
        svarer.Besked(txt::NytAarIkkeFundet() + QStringLiteral("\r\n\r\n") +
                          txt::GruppeIkkeBekraeftetINytAar(),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    try {
        // The whole header: a group "Kunde" is not the group "Kunder".
        const QString hoved = QLatin1Char('[') + sektion + QLatin1Char(']');
        for (const QString& linje : LaesTekstfil(fil))
            if (linje.compare(hoved, Qt::CaseInsensitive) == 0) return true;
    } catch (const KvistError&) {
        svarer.Besked(txt::GruppeIkkeBekraeftetINytAar(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return false;
}

// Looks for a whole line, so id -1 matches "Id=-1" but not "Id=-12". The file is read anew at each
// call. A missing year gives false without a message, as no id there can clash; an unreadable file
// gives false with one.
bool GruppeIdBrugtINytAar(const QString& nytAarMappe, qint32 id, BeskedSvarer& svarer) {
    const QString fil = kortgruppeNytAarIni(nytAarMappe);
    if (fil.isEmpty()) return false;
    try {
        const QString linje = QStringLiteral("Id=") + QString::number(id);
        return LaesTekstfil(fil).contains(linje);
    } catch (const KvistError&) {
        svarer.Besked(txt::GruppeIkkeBekraeftetINytAar(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return false;
}

// Loads that year's file, writes the keys and saves it whole. A section of the same name already
// there gets its keys overwritten. A fault while loading ends the attempt before anything is
// saved.
bool KopierGruppeTilNytAar(const QString& nytAarMappe, const QString& sektion, int art, const TGruppebetingelser& b,
                           qint32 id, BeskedSvarer& svarer) {
    const QString fil = kortgruppeNytAarIni(nytAarMappe);
    if (fil.isEmpty()) {
        svarer.Besked(txt::NytAarIkkeFundet() + QStringLiteral("\r\n\r\n") + txt::GruppeIkkeINytAar(),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    try {
        TIniStrList ini;
        ini.LoadFromFile(fil);
        SkrivGruppebetingelser(ini, sektion, art, b);
        // The id is written as the same decimal text GruppeIdBrugtINytAar searches for. Debtor and
        // creditor groups are known by name and get none.
        if (!kortgruppeHarTerminer(art)) ini.WriteString(sektion, QStringLiteral("Id"), QString::number(id));
        ini.SaveToFile(fil);
        return true;
    } catch (const KvistError&) {
        svarer.Besked(txt::GruppeIkkeINytAar(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

} // namespace kvist
