#include "lifecycle/damaged_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"

namespace kvist {

namespace {

const QString kBeskadigetSpoergsmaal = QStringLiteral(
    "Følgende filer i regnskabsmappen %1 er beskadigede:\r\r%2\r\r%3\r\r"
    "Vælg \"Nej\" for at lade regnskabet være lukket og uændret, så det kan gendannes fra en sikkerhedskopi.");
const QString kBeskadigetTitel = QStringLiteral("Beskadigede filer");
const QString kKopiFoerReparation = QStringLiteral(
    "Vælg \"Ja\" for at åbne regnskabet alligevel: hver beskadiget fil gemmes først uændret som en kopi i "
    "regnskabsmappen (beskadiget_<filnavn>_<tidspunkt>.dat), og ");

} // namespace

bool SpoergOmBeskadigedeFiler(const QString& mappe, const std::vector<TBeskadigetFil>& filer,
                              const QString& hvadJaGoer, BeskedSvarer& svarer) {
    QStringList linjer;
    for (const TBeskadigetFil& f : filer)
        linjer << QDir::toNativeSeparators(f.fil) + QStringLiteral(" er beskadiget: ") + f.hvad;
    LogFejl(linjer.join(QStringLiteral(" | ")));
    return svarer.Besked(kBeskadigetSpoergsmaal.arg(QDir::toNativeSeparators(AddBackslash(mappe)),
                                                    linjer.join(QStringLiteral("\r")), hvadJaGoer),
                         kBeskadigetTitel, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool SpoergOmSkadedeFiler(const QString& mappe, const std::vector<TSkadetSaetfil>& skader, const QString& hvadJaGoer,
                          const std::function<void()>& reparer, BeskedSvarer& svarer) {
    if (skader.empty()) return true;
    if (!SpoergOmBeskadigedeFiler(mappe, skader, kKopiFoerReparation + hvadJaGoer, svarer)) return false;
    const QString tidspunkt = BeskadigetTidspunkt();
    try {
        for (const TSkadetSaetfil& s : skader)
            if (QFileInfo(s.fil).isFile()) GemKopiAfSkadetFil(s.fil, tidspunkt);
        if (reparer) reparer();
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
    return true;
}

void Noter(TAabningsnoter* noter, std::function<void()> note) {
    auto skriv = [note = std::move(note)] {
        try {
            note();
        } catch (const KvistError& e) {
            LogFejl(e.message());
        }
    };
    if (noter)
        noter->push_back(std::move(skriv));
    else
        skriv();
}

QString GemBeskadigetKopi(const QString& fil, const QByteArray& bytes, const QString& tidspunkt) {
    const QString kopi = BeskadigetKopinavn(fil, tidspunkt);
    writeFileAtomic(kopi, bytes);
    return kopi;
}

QString GemKopiAfSkadetFil(const QString& fil, const QString& tidspunkt) {
    return GemBeskadigetKopi(fil, LaesFilBytes(fil), tidspunkt);
}

} // namespace kvist
