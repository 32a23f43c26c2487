#include "lifecycle/damaged_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"

namespace kvist {

namespace {

const QString kSkadeSpoergsmaal = QStringLiteral(
    "Følgende filer i regnskabsmappen %1 er beskadigede:\r\r%2\r\r"
    "Vælg \"Ja\" for at åbne regnskabet alligevel: hver beskadiget fil gemmes først uændret som en kopi i "
    "regnskabsmappen (beskadiget_<filnavn>_<tidspunkt>.dat), og %3\r\r"
    "Vælg \"Nej\" for at lade regnskabet være lukket og uændret, så det kan gendannes fra en sikkerhedskopi.");
const QString kSkadeTitel = QStringLiteral("Beskadigede filer");

} // namespace

QString GemKopiAfSkadetFil(const QString& mappe, const QString& fil, const QString& tidspunkt) {
    const QByteArray bytes = LaesFilBytes(fil);
    const QString grund =
        AddBackslash(mappe) + QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() + u'_' + tidspunkt;
    QString kopi = grund + QStringLiteral(".dat");
    for (int n = 2; QFileInfo::exists(kopi) || QFileInfo(kopi).isSymLink(); ++n)
        kopi = grund + u'_' + QString::number(n) + QStringLiteral(".dat");
    writeFileAtomic(kopi, bytes);
    return kopi;
}

bool SpoergOmSkadedeFiler(const QString& mappe, const std::vector<TSkadetSaetfil>& skader, const QString& hvadJaGoer,
                          const std::function<void()>& reparer, BeskedSvarer& svarer) {
    if (skader.empty()) return true;
    const QString m = AddBackslash(mappe);
    QStringList linjer;
    for (const TSkadetSaetfil& s : skader)
        linjer << QDir::toNativeSeparators(s.fil) + QStringLiteral(" er beskadiget: ") + s.hvad;
    LogFejl(linjer.join(QStringLiteral(" | ")));
    if (svarer.Besked(kSkadeSpoergsmaal.arg(QDir::toNativeSeparators(m), linjer.join(QStringLiteral("\r")), hvadJaGoer),
                      kSkadeTitel, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    const QString tidspunkt = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss"));
    try {
        for (const TSkadetSaetfil& s : skader)
            if (QFileInfo(s.fil).isFile()) GemKopiAfSkadetFil(m, s.fil, tidspunkt);
        if (reparer) reparer();
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
    return true;
}

} // namespace kvist
