#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

#include "foundation/tables.h"

namespace kvist {

class TIniStrList;
class BeskedSvarer;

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

// The groups of "ini.dat": every line beginning "[DebGrp\", "[KredGrp\" or "[GenGrp\" names a group
// (the text up to the first "]"). A general group's id is its section's "Id" when that is a whole
// number, else a new one (NytGruppeId, not written back) given after all groups with ids are known. No members are read here.
// brugtINytAar tells whether an id is taken in the linked following year; none: no such year.
void OpbygKortgrupper(const TIniStrList& ini, TKortgrupper& grupper,
                      const std::function<bool(qint32)>& brugtINytAar = {});

// The first of -1, -2, ... that no general group carries and the following year does not use.
qint32 NytGruppeId(const TKortgrupper& grupper, const std::function<bool(qint32)>& brugtINytAar = {});

// The index of the general group with this id or name; -1 when none.
int GenerelGruppeVedId(const TKortgrupper& grupper, qint32 id);
int GenerelGruppeVedNavn(const TKortgrupper& grupper, const QString& navn);

// "grpmedl.dat": for each general group in tree order its id, its member count and the members,
// each a 32-bit little-endian integer, no header.
QByteArray GruppemedlemmerBytes(const TKortgrupper& grupper);
// Reads the members into the groups of the same id. Gives one Danish text per fault: an id no
// group has ("Fejl: Ingen node har nodeid: %d"; its members are passed over) and a file that ends
// inside a record (the rest is left out). The groups' members are replaced by what the file holds.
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

} // namespace kvist
