/*
 * Plays sound files through a player function that can be exchanged. AfspilLyd answers at once for
 * a file it can already reject, and otherwise hands it to the current player, which may report
 * through fejl later, after the call has returned.
 */
#include "platform/gui/sound.h"

#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace kvist {

namespace {

// The program's own player: one sound effect for the run, the last sound asked for playing.
void afspilMedQt(const QString& fil, std::function<void(const QString&)> fejl) {
    static QPointer<QSoundEffect> effekt;
    if (!effekt) effekt = new QSoundEffect;
    // Drops the handlers of the sound before, which hold its file name and its fejl.
    effekt->disconnect();
    QObject::connect(effekt, &QSoundEffect::statusChanged, effekt, [fil, fejl] {
        if (effekt->status() == QSoundEffect::Error && fejl)
            fejl(QStringLiteral("Lydfilen \"%1\" kan ikke afspilles. Vælg en lydfil af typen \".wav\".").arg(fil));
    });
    const QUrl kilde = QUrl::fromLocalFile(fil);
    // Setting the same source again would bring no loadedChanged, so a loaded sound is started
    // directly.
    if (effekt->source() == kilde && effekt->status() == QSoundEffect::Ready) {
        effekt->play();
        return;
    }
    QObject::connect(effekt, &QSoundEffect::loadedChanged, effekt, [] {
        if (effekt->isLoaded()) effekt->play();
    });
    effekt->setSource(kilde);
}

LydAfspiller& afspiller() {
    static LydAfspiller a = afspilMedQt;
    return a;
}

} // namespace

LydAfspiller SaetLydAfspiller(LydAfspiller ny) {
    LydAfspiller foer = afspiller();
    // An empty function is never stored, since calling one throws.
    afspiller() = ny ? std::move(ny) : LydAfspiller(afspilMedQt);
    return foer;
}

QString AfspilLyd(const QString& fil, std::function<void(const QString& fejl)> fejl) {
    if (fil.trimmed().isEmpty()) return QStringLiteral("Der er ikke valgt nogen lydfil til påmindelser.");
    const QFileInfo info(fil);
    if (!info.exists() || !info.isFile()) return QStringLiteral("Lydfilen \"%1\" findes ikke.").arg(fil);
    if (!info.isReadable()) return QStringLiteral("Lydfilen \"%1\" kan ikke læses.").arg(fil);
    afspiller()(fil, std::move(fejl));
    return {};
}

} // namespace kvist
