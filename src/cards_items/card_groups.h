#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/tables.h"

namespace kvist {

class TIniStrList;
class BeskedSvarer;
struct KortLister;

// The kinds of card group that carry a collective account.
enum TSamlegruppeArt : int { SamlegruppeDebitor = 1, SamlegruppeKreditor = 2 };

// The first debtor (art 1) or creditor (art 2) group of the set's "ini.dat", in file order, whose
// "Samlekonto" (default "0") is exactly konto (GruppeMedSamlekonto). True and its name in navn when
// there is one; navn is left as it was otherwise, and any other art finds nothing.
bool GruppeMedSamlekonto(const TIniStrList& ini, const QString& konto, int art, QString& navn);

// An account of the chart got a new number: every debtor and creditor group whose "Samlekonto" is
// exactly gammel sums on ny from now on (FlytSamlekonto). The lines stay where they are; the list is
// marked modified only when a group changed. True when one did.
bool FlytSamlekonto(TIniStrList& ini, const QString& gammel, const QString& ny);

struct TGenerelGruppe {
    QString Navn;
    TGrpMedl Data;
};

// The groups of the card index as its tree shows them: the debtor and creditor groups under their
// fixed nodes, the general groups at the top level between "Kartotek" and "Øvrige". Each list is in
// tree order (names sorted without regard to case when built from "ini.dat").
struct TKortgrupper {
    QStringList Debitorgrupper;
    QStringList Kreditorgrupper;
    std::vector<TGenerelGruppe> Generelle;
    // Blocks of "grpmedl.dat" whose id no group has: kept and written back after the groups, so a
    // group whose section lost its id loses no members; no new group takes their ids.
    std::vector<TGrpMedl> UkendteBlokke;
};

// The node kinds of the card tree (GruppetypeForNode): 0 debtor group, 1 creditor group, 2 general
// group, 3 a fixed node.
enum TKortgruppeArt : int { GruppeDebitor = 0, GruppeKreditor = 1, GruppeGenerel = 2, GruppeFast = 3 };

// The five fixed node texts of the card tree, which no group may be named.
QString KnudeKartotek();
QString KnudeDebitorer();
QString KnudeKreditorer();
QString KnudeOevrige();
QString KnudeSoegeresultat();
// False for the five fixed node texts, true for any other text (the empty one too).
bool ErKortgruppe(const QString& navn);

// The first debtor (art GruppeDebitor) or creditor group in the set's own order, the order of
// "ini.dat" (not the tree's, which is sorted): the group a new card goes into when no group is
// chosen. Empty when the set has none, or for another art.
QString FoersteKortgruppe(const TIniStrList& ini, int art);

// The groups of "ini.dat": every line beginning "[DebGrp\", "[KredGrp\" or "[GenGrp\" names a group
// (the text up to the first "]"). A general group's id is its section's "Id" when that is a whole
// number, else a new one (NytGruppeId) given after all groups with ids are known. No members are read here.
// brugtINytAar tells whether an id is taken in the linked following year; none: no such year.
void OpbygKortgrupper(const TIniStrList& ini, TKortgrupper& grupper,
                      const std::function<bool(qint32)>& brugtINytAar = {});
// Writes the id of every general group whose section has no whole-number "Id" into its section,
// so the next loading gives it the same id and its members; true when one was written.
bool SkrivManglendeGruppeIds(TIniStrList& ini, const TKortgrupper& grupper);

// The first of -1, -2, ... that no general group (nor a kept block of unknown id) carries and the
// following year does not use.
qint32 NytGruppeId(const TKortgrupper& grupper, const std::function<bool(qint32)>& brugtINytAar = {});

// The index of the general group with this id or name; -1 when none.
int GenerelGruppeVedId(const TKortgrupper& grupper, qint32 id);
int GenerelGruppeVedNavn(const TKortgrupper& grupper, const QString& navn);

// "grpmedl.dat": for each general group in tree order its id, its member count and the members,
// each a 32-bit little-endian integer, no header.
QByteArray GruppemedlemmerBytes(const TKortgrupper& grupper);
// Reads the members into the groups of the same id. Gives one Danish text per fault: an id no
// group has ("Fejl: Ingen node har nodeid: %d"; its block is kept in UkendteBlokke) and a file that
// ends inside a record (the rest is left out). The groups' members are replaced by what the file holds.
QStringList LaesGruppemedlemmer(const QByteArray& data, const QString& fil, TKortgrupper& grupper);
// The file of the set folder: missing changes nothing; every fault is told through svarer.
void IndlaesGruppemedlemmer(const QString& mappe, TKortgrupper& grupper, BeskedSvarer& svarer);
// Writes the file whole (writeFileAtomic); throws FileError.
void GemGruppemedlemmer(const QString& mappe, const TKortgrupper& grupper);

// Appends the lines of kortListe whose card number (field 0) is a member of the named general
// group, in the order of kortListe.
void KortIGenerelGruppe(const QString& navn, const QStringList& kortListe, const TKortgrupper& grupper,
                        QStringList& ud);
// Takes the card number out of every general group; true when it was in one.
bool FjernKortFraAlleGrupper(quint32 nr, TKortgrupper& grupper);
// Deletes a debtor (art GruppeDebitor), creditor or general group: its section of ini and its place
// in the groups (a general group's members with it). The cards keep the name in their fields.
// False for any other art or a group not there.
bool SletKortgruppe(TIniStrList& ini, TKortgrupper& grupper, int art, const QString& navn);
// In every general group the first occurrence of gammel becomes ny; true when one changed.
bool OmnummererKortIGrupper(quint32 gammel, quint32 ny, TKortgrupper& grupper);

// ---- Making and changing groups ------------------------------------------------------------------

// The section of a group: "DebGrp\N" (debtor), "KredGrp\N" (creditor), "GenGrp\N" (any other kind).
QString Gruppesektion(int art, const QString& navn);
// The kind letter of "Type": "D", "K" or "G".
QString GruppeTypeBogstav(int art);
// A debtor (creditor, general) group has exactly this name.
bool KortgruppeFindes(const TKortgrupper& grupper, int art, const QString& navn);

// The terms of a debtor or creditor group and the notes of any group, as the group editor shows them.
struct TGruppebetingelser {
    QStringList Noter;
    QString AntalDage = QStringLiteral("14");
    int Maaneder = 0;     // 0-6
    bool Hverdag = true;
    QString Rabat;
    QString Samlekonto = QStringLiteral("0");
    QString Valuta;
    int Liste = 0;        // EU sale without VAT: 0 no, 1 goods, 2 services, 3 triangular trade
    int Sprogkode = -1;   // the document language; -1 none chosen (not written)
};
// A group's keys with the editor's defaults (the base currency when "Valuta" is absent); sprogkode
// is the language the caller read for the section.
TGruppebetingelser LaesGruppebetingelser(const TIniStrList& ini, int art, const QString& navn,
                                         const QString& basisvaluta, int sprogkode);
// Writes "Type" and "Noter", and for debtor and creditor groups their terms, into the section.
void SkrivGruppebetingelser(TIniStrList& ini, const QString& sektion, int art, const TGruppebetingelser& b);

// The check of the group editor: the message of the first rule that fails, nothing when the group
// may be stored. A new name goes by the names table (user_names.h, Navneart::Kortgruppe: what the
// section's name in "ini.dat" can hold, "]" ending it; no other group of the kind nor a node of the
// tree, whatever the letter case); a group keeping the name it has keeps what the file holds.
// origNavn is the name of the group opened (empty for a new one);
// samlekontoFelt names the collective-account field in its message.
std::optional<QString> TjekGruppe(const TKortgrupper& grupper, int art, const QString& origNavn, const QString& navn,
                                  const TGruppebetingelser& b, const QString& samlekontoFelt);

// Gives every card whose field (10 or 11) is exactly gammel the name ny; the number of cards changed.
int OmdoebKortgruppe(QStringList& kortListe, const QString& gammel, const QString& ny, int felt);

// The linked following year's "ini.dat": whether a section of that name is there (compared whole,
// without regard to case, as sections are found), and whether a general group there has that id.
// A missing year or file: GruppeFindesINytAar tells so through svarer and answers false; a file
// that cannot be read is told by both.
bool GruppeFindesINytAar(const QString& nytAarMappe, const QString& sektion, BeskedSvarer& svarer);
bool GruppeIdBrugtINytAar(const QString& nytAarMappe, qint32 id, BeskedSvarer& svarer);
// Writes a new group into the following year's "ini.dat" (its keys and, for a general group, its
// id); every failure is told through svarer and the group stays made in this set. True when written.
bool KopierGruppeTilNytAar(const QString& nytAarMappe, const QString& sektion, int art, const TGruppebetingelser& b,
                           qint32 id, BeskedSvarer& svarer);

} // namespace kvist
