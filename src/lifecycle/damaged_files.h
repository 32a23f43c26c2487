#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "sets/set_step.h"

// A damaged file found when a set is opened, whatever its kind: it is named with what is wrong in
// one question, and nothing of the set is written until the user has chosen. Yes keeps each named
// file's bytes beside it, in the repair's step (one copy a file: an identical copy already there is
// kept instead); No leaves the set closed and every byte as it is, also what the repairs of
// earlier questions of the same opening wrote (TAabningsreparationer).
// Each check of the set's files at opening says itself what it finds and what "Ja" keeps.

namespace kvist {

class BeskedSvarer;

// What the opening's checks keep of files they found whole (their records in status.dat): each is
// written only once every question of the opening has been answered and the set is to be opened,
// so a "Nej" later in the same opening leaves the set as it was.
using TAabningsnoter = std::vector<std::function<void()>>;

// Keeps note in noter for the opening to write, or writes it at once when there is no list (a check
// run on its own). A note that cannot be written is only logged: it only spares the next opening a
// reading.
void Noter(TAabningsnoter* noter, std::function<void()> note);

struct TBeskadigetFil {
    QString fil;  // the file's path, inside the set folder
    QString hvad; // what is wrong, in Danish
};
using TSkadetSaetfil = TBeskadigetFil;

// The one question for the damaged files of a set folder (title "Beskadigede filer", Yes and No,
// No the default): the folder, each file with what is wrong, then hvadJaGoer (what Yes does) and
// that No leaves the set closed and unchanged. Logged. True on Yes.
bool SpoergOmBeskadigedeFiler(const QString& mappe, const std::vector<TBeskadigetFil>& filer,
                              const QString& hvadJaGoer, BeskedSvarer& svarer);

// The same question, and the repair that follows "Ja", true at once when there are none: the repair
// gives the files it writes (TSkridtfil) instead of writing them, and on Yes they are written with
// the copies of the named files as one step (SkrivReparation, sets/set_step.h). A copy or repair
// that cannot be written is told, and gives false.
bool SpoergOmSkadedeFilerIEtSkridt(const QString& mappe, const std::vector<TSkadetSaetfil>& skader,
                                   const QString& hvadJaGoer,
                                   const std::function<std::vector<TSkridtfil>()>& reparation,
                                   BeskedSvarer& svarer);

// The repairs the damage questions of one opening wrote, kept so that a "Nej" at a later question of
// the same opening, or any other stop before the set opens, leaves the set as it was before the
// opening. Each check asks through Tjek, whose answerer keeps, at a "Ja" and before the repair
// writes, the bytes of the files that repair may write (with status.dat, which keeps their
// records) as they stood before the opening's first repair of them. TagTilbage puts back each file
// a repair changed and removes the copies of damaged files the repairs made, as one step
// (SkrivSkridt). A file another step of the opening wrote after the repair (a cut posting run
// completed into status.dat) keeps what that step left, and the user is told so.
class TAabningsreparationer {
public:
    explicit TAabningsreparationer(const QString& mappe);

    // Runs the check tjek with an answerer that passes every box on to svarer and, when a box is
    // answered "Ja", first keeps the files filer of the set folder (names) as they stand, each
    // unless it was kept already. Gives what tjek gives.
    bool Tjek(const QStringList& filer, BeskedSvarer& svarer, const std::function<bool(BeskedSvarer&)>& tjek);
    // True when no repair of this opening has kept a file.
    bool tom() const { return m_filer.empty(); }
    // Puts back what the repairs of this opening wrote (see above); afterwards nothing is kept. A
    // step that cannot be written, and a file that stays as another step left it, is told through
    // svarer.
    void TagTilbage(BeskedSvarer& svarer);

private:
    struct Fil {
        std::optional<QByteArray> foer; // the bytes before the opening's first repair; none: no file
        QSet<QByteArray> efter;         // digests of the bytes the repairs left
    };
    void behold(const QStringList& filer);
    void noterEfter();

    QString m_mappe;
    std::map<QString, Fil> m_filer;            // by name in the set folder
    std::optional<QSet<QString>> m_kopierFoer; // the copies of damaged files there before the first repair
};

} // namespace kvist
