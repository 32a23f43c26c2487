#include "foundation/user_names.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/codepage.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"

namespace kvist {

QString VistTegn(QChar c) {
    if (c == u' ') return txt::TegnetMellemrum();
    if (ErStyretegn(c.unicode())) return txt::Udfyld(txt::TegnetStyretegn(), {QString::number(c.unicode())});
    return txt::Udfyld(txt::TegnetCiteret(), {QString(c)});
}

QString NavnFejl(const QString& hvad, const QString& navn, const QString& forbudte) {
    if (navn.trimmed().isEmpty()) return txt::Udfyld(txt::NavnKunMellemrum(), {hvad});
    for (qsizetype i = 0; i < navn.size(); ++i) {
        const QChar c = navn[i];
        if (ErStyretegn(c.unicode()) || forbudte.contains(c))
            return txt::Udfyld(txt::NavnMaaIkkeIndeholde(), {hvad, VistTegn(c)});
        // A pair of surrogates is one character the code page cannot hold either.
        const QString tegn = c.isHighSurrogate() && i + 1 < navn.size() ? navn.mid(i, 2) : QString(c);
        if (fromAnsi(toAnsi(tegn)) != tegn) return txt::Udfyld(txt::NavnUdenforTegnsaet(), {hvad, tegn});
    }
    return {};
}

QString NavnUansetStoreBogstaver(const QStringList& navne, const QString& navn) {
    for (const QString& n : navne)
        if (n.compare(navn, Qt::CaseInsensitive) == 0) return n;
    return {};
}

QString FilUansetStoreBogstaver(const QString& fil) {
    const QFileInfo fi(fil);
    if (fi.exists() || fi.isSymLink()) return fil;
    const QStringList navne = fi.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QString navn = NavnUansetStoreBogstaver(navne, fi.fileName());
    return navn.isEmpty() ? QString() : fi.dir().filePath(navn);
}

QString FilTilGem(const QString& fil, bool spurgt, const QString& titel, BeskedSvarer& svarer) {
    const QString fejl = NavnFejl(txt::Filnavnet(), QFileInfo(fil).fileName(), kFilnavnForbudte);
    if (!fejl.isEmpty()) {
        svarer.Besked(fejl, titel, MB_OK | MB_ICONWARNING);
        return {};
    }
    const QString findes = FilUansetStoreBogstaver(fil);
    if (findes.isEmpty() || (spurgt && findes == fil)) return fil;
    if (svarer.Besked(txt::Udfyld(txt::FilFindesAllerede(), {QDir::toNativeSeparators(findes)}), titel,
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return {};
    return findes;
}

} // namespace kvist
