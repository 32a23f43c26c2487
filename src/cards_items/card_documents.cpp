/*
 * Turns a card's stored document list into entries and back, and looks after the files those
 * entries point to. The field's text is parsed into a vector, changed by the caller or by the
 * re-pointing step, and written back as nested comma text. New files are copied under a free name,
 * and the copy's path is returned for the caller to store. The marker in each entry links the
 * steps: "0" lets a cancelled edit delete the file, and re-pointing changes it to "1", which ends
 * that. Nothing is kept in memory between calls.
 */
#include "cards_items/card_documents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/texts.h"

namespace kvist {

namespace {

const QString kDokumenterMappenavn = QStringLiteral("Dokumenter");

// The path with its links and ".." resolved as far as it exists.
QString kortDokRenSti(const QString& sti) {
    const QFileInfo fi(sti);
    const QString kanonisk = fi.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist. Without the fallback, two
    // different missing paths would both become empty and compare as equal.
    return kanonisk.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : kanonisk;
}

} // namespace

QString DokumentMappe(const QString& dataMappe) {
    return AddBackslash(dataMappe) + kDokumenterMappenavn;
}

std::vector<TKortDokument> LaesKortDokumenter(const QString& felt) {
    std::vector<TKortDokument> ud;
    for (const QString& element : LeesKommatekst(felt)) {
        // Each element is itself comma text, so it is parsed a second time into name, path and
        // optional marker. An old two-part element gets an empty marker from value(2).
        const QStringList f = LeesKommatekst(element);
        if (f.size() < 2 || f[1].isEmpty()) continue;
        ud.push_back({f[0], f[1], f.value(2)});
    }
    return ud;
}

QString SkrivKortDokumenter(const std::vector<TKortDokument>& dokumenter) {
    QStringList elementer;
    for (const TKortDokument& d : dokumenter) {
        QStringList f{d.Navn, d.Sti};
        if (!d.Markering.isEmpty()) f << d.Markering;
        elementer << SkrivKommatekst(f);
    }
    return elementer.isEmpty() ? QString() : SkrivKommatekst(elementer);
}

bool ErIDokumentMappe(const QString& sti, const QString& dokumentMappe) {
    if (sti.isEmpty() || dokumentMappe.isEmpty()) return false;
    const QFileInfo fi(sti);
    if (!fi.exists() || !QFileInfo(fi.canonicalFilePath()).isFile()) return false;
    const QString mappe = QFileInfo(dokumentMappe).canonicalFilePath();
    if (mappe.isEmpty()) return false;
    // The separator added to the folder keeps a sibling such as "Dokumenter2" from matching on its
    // first letters.
    return fi.canonicalFilePath().startsWith(AddBackslash(mappe));
}

QString UnikDokumentnavn(const QString& sti, BeskedSvarer& svarer) {
    const QFileInfo fi(sti);
    const QString mappe = AddBackslash(fi.path());
    const QString stamme = fi.completeBaseName();
    // Only the last suffix counts as the extension: "a.tar.gz" becomes "a.tar (1).gz".
    const QString endelse = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    QString ud = sti;
    for (int n = 1; QFileInfo::exists(ud); ++n)
        ud = mappe + stamme + QStringLiteral(" (%1)").arg(n) + endelse;
    // Measured after numbering, since " (1)" can push a path that fitted over the limit.
    if (ud.size() >= 260) {
        svarer.Besked(QString::fromUtf8("Stien er for lang, omdøb filen og prøv igen."), txt::Fejl(),
                      MB_OK | MB_ICONERROR);
        return {};
    }
    return ud;
}

QString KopierIDokumentMappe(const QString& kilde, const QString& dokumentMappe, BeskedSvarer& svarer, bool stille) {
    if (!QDir().mkpath(dokumentMappe)) {
        if (!stille)
            svarer.Besked(QStringLiteral("Kvistborg kan ikke oprette mappe: %1\r\n\r\nMappen bruges til dokumenter, der er "
                                     "føjet til.")
                          .arg(QDir::toNativeSeparators(dokumentMappe)),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return {};
    }
    const QString maal = UnikDokumentnavn(AddBackslash(dokumentMappe) + QFileInfo(kilde).fileName(), svarer);
    if (maal.isEmpty()) return {};
    // Only a regular file is copied (a folder, a device or a pipe is no document).
    if (QFileInfo(kilde).isFile() && QFile::copy(kilde, maal)) return maal;
    if (!stille)
        svarer.Besked(QStringLiteral("Kvistborg kan ikke oprette filen: %1\r\n\r\nTjekke din skriveadgang til den mappe.")
                      .arg(QDir::toNativeSeparators(maal)),
                  txt::Fejl(), MB_OK | MB_ICONERROR);
    return {};
}

void FjernUgemteDokumenter(const std::vector<TKortDokument>& vist, const QString& gemtFelt,
                           const QString& dokumentMappe) {
    QStringList gemte;
    for (const TKortDokument& d : LaesKortDokumenter(gemtFelt))
        gemte << kortDokRenSti(d.Sti);
    for (const TKortDokument& d : vist) {
        // Both sides are resolved before comparing, so a saved entry that spells the same file
        // differently still protects it.
        if (d.Markering != QLatin1String("0") || gemte.contains(kortDokRenSti(d.Sti))) continue;
        if (ErIDokumentMappe(d.Sti, dokumentMappe)) QFile::remove(d.Sti);
    }
}

QString DokumentFilnavn(const QString& sti) {
    // Without a separator both searches give -1, and the whole text is returned.
    return sti.mid(std::max(sti.lastIndexOf(u'/'), sti.lastIndexOf(u'\\')) + 1);
}

void PegPaaDokumentMappe(std::vector<TKortDokument>& dokumenter, const QString& dokumentMappe) {
    const QString mappe = kortDokRenSti(dokumentMappe);
    for (TKortDokument& d : dokumenter) {
        // An older set stores Windows paths: both separators end a folder's name.
        const QString navn = DokumentFilnavn(d.Sti);
        QString normal = d.Sti;
        normal.replace(u'\\', u'/');
        const bool iDokumenter =
            d.Markering == QLatin1String("0") ||
            normal.contains(kDokumenterMappenavn + QLatin1Char('/') + navn, Qt::CaseInsensitive);
        // An entry already in the current folder keeps its marker, so a fresh "0" copy can still
        // be removed on cancel.
        const bool herAllerede = normal.size() > navn.size() &&
                                 kortDokRenSti(normal.left(normal.size() - navn.size())) == mappe;
        if (iDokumenter && !navn.isEmpty() && navn != QLatin1String(".") && navn != QLatin1String("..") &&
            !herAllerede) {
            const QString her = FindBrugerfil(AddBackslash(dokumentMappe) + navn);
            // When the current folder lacks the file, the entry falls through to the letter-case
            // lookup on its old path.
            if (QFileInfo(her).isFile()) {
                d.Sti = her;
                d.Markering = QStringLiteral("1");
                continue;
            }
        }
        // A file whose name came back in another letter case (a restore gives lower case).
        const QString fundet = FindBrugerfil(d.Sti);
        if (fundet != d.Sti && QFileInfo(fundet).isFile()) d.Sti = fundet;
    }
}

} // namespace kvist
