#include "lifecycle/card_item_damage.h"

#include <QFileInfo>

#include "cards_items/card_file.h"
#include "cards_items/item_file.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/damaged_files.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kKortVareJa = QStringLiteral(
    "Vælg \"Ja\" for at åbne regnskabet med det, der kan læses: hver beskadiget fil gemmes først uændret som en "
    "kopi i regnskabsmappen (beskadiget_<filnavn>_<tidspunkt>.dat). Kartoteks- og varefilerne beholder de linjer, "
    "der kan læses (de øvrige findes kun i kopien), og debitor- og kreditorposterne bruges, som de er. Kontroller "
    "derefter kartoteket og varerne, og opdater kortenes saldi med \"Opdater saldi i kartotek\".");

} // namespace

bool TjekKortVarerOgDebKredPoster(const QString& mappe, BeskedSvarer& svarer) {
    const QString m = AddBackslash(mappe);
    QStringList status;
    std::vector<TTekstfilTjek> tjek;
    QString debKredFejl;
    try {
        status = LaesTekstfilEllerTom(FilIMappe(m, kStatusFil));
        tjek = TjekKortfiler(m, &status);
        tjek.push_back(TjekVarefil(m, &status));
        debKredFejl = FilkontrolFejl(m, kDebKredPosteringer, &status);
    } catch (const KvistError& e) {
        // status.dat that cannot be read is named by its own check; the readers name the rest.
        LogFejl(e.message());
        return true;
    }
    std::vector<TBeskadigetFil> filer;
    for (const TTekstfilTjek& t : tjek)
        if (t.skadet()) filer.push_back({t.sti, t.tekst()});
    const QString debKred = FilIMappe(m, kDebKredPosteringer);
    if (!debKredFejl.isEmpty()) filer.push_back({debKred, debKredFejl});
    if (filer.empty()) return true;
    if (!SpoergOmBeskadigedeFiler(m, filer, kKortVareJa, svarer)) return false;

    const QString tidspunkt = BeskadigetTidspunkt();
    try {
        for (const TTekstfilTjek& t : tjek)
            if (t.skadet() && t.findes) GemBeskadigetKopi(t.sti, t.bytes, tidspunkt);
        if (!debKredFejl.isEmpty() && QFileInfo(debKred).isFile())
            GemBeskadigetKopi(debKred, LaesFilBytes(debKred, qint64(1) << 40), tidspunkt);
        RetKortfiler(m, tjek);
        if (tjek.back().skadet()) RetVarefil(m, tjek.back());
        // The debtor/creditor file is taken as it is now: the next opening compares with that.
        if (!debKredFejl.isEmpty()) NoterSkrevneFiler(m, {kDebKredPosteringer});
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
    return true;
}

} // namespace kvist
