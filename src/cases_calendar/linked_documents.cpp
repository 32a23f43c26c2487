/*
 * Copies documents that cases and activities link to into the data folder and turns the links to
 * the copies. A first pass goes through working copies of both lists, asks at most once and copies
 * files as it goes. A second pass carries the changed lines over, by index, to the real lists and,
 * by text, to the shown and found ones. The log comes last, so a failure to write it does not undo
 * the changes, and the returned flags tell the caller which data to save.
 */
#include "cases_calendar/linked_documents.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "cards_items/card_documents.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/case_lists.h"
#include "cases_calendar/cases.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"

namespace kvist {

namespace {

const QString kKopierSpoergsmaal = QString::fromUtf8(
    "Kvistborg har fundet dokumenter associerede til Sager og/eller Aktiviteter. Vil du kopiere disse dokumenter "
    "ind i datamappen (”Dokumenter”), så de inkluderes i en systemsikkerhedskopi?\r\n\r\nSøgevejen, fra "
    "Sager/Aktiviterter, til dokumenter bliver opdateret.\r\n\r\nBemærk, at denne operation kan tage et stykke tid.");

// Replaces a changed line wherever the lists hold it.
void linkDokErstatLinje(QStringList& liste, const QString& gammel, const QString& ny) {
    // The loop does not stop at the first match, so a line that stands here more than once is
    // replaced everywhere.
    for (QString& l : liste)
        if (l == gammel) l = ny;
}

} // namespace

TDokumentkopiering KopierLinkedeDokumenter(SagLister& sager, AktivitetLister& aktiviteter, const QString& dataMappe,
                                           BeskedSvarer& svarer) {
    TDokumentkopiering res;
    const QString dokMappe = DokumentMappe(dataMappe);
    // Cleaned in the same way as the paths compared with it below, so that a detour such as "./"
    // in a link makes no difference.
    const QString iMappe = QDir::cleanPath(AddBackslash(dataMappe) + QStringLiteral("Dokumenter"));
    // The new lines are made aside: No to the question leaves every list as it was.
    QStringList nyeSager = sager.SagListe, nyeAktiviteter = aktiviteter.AktivitetListe;
    QStringList log;
    bool spurgt = false;
    // Goes through one list and edits its lines in place. It gives false only for a No; a failed
    // copy does not stop it. The two calls share spurgt and log, so the answer given for the cases
    // holds for the activities too.
    const auto gennemgaa = [&](QStringList& linjer, int felt, const QString& etiket, bool& aendret) -> bool {
        for (QString& linje : linjer) {
            const QString foer = HentFelt(linje, felt);
            if (foer.isEmpty()) continue;
            QStringList poster = LeesKommatekst(foer);
            bool linjeAendret = false;
            for (QString& post : poster) {
                QStringList f = LeesKommatekst(post);
                // Two fields mark an entry that is not handled yet. Both branches below add a
                // third, "0", so the next run passes it by. An entry whose file is missing keeps
                // its two fields and is looked at again next time.
                if (f.size() != 2 || !QFileInfo(f[1]).isFile()) continue;
                if (QDir::cleanPath(f[1]).startsWith(iMappe)) {
                    // Nothing is copied, asked or logged here, so a run that meets only such
                    // entries changes lines silently.
                    f << QStringLiteral("0");
                } else {
                    // Asked at the first document that needs copying, before any file is copied,
                    // so a No leaves no copies behind.
                    if (!spurgt) {
                        spurgt = true;
                        if (svarer.Besked(kKopierSpoergsmaal, QStringLiteral("Kopiere dokumenter"),
                                          MB_YESNO | MB_ICONQUESTION) != IDYES)
                            return false;
                    }
                    // Logged before the attempt, so that the outcome on the next log line can be
                    // traced to its case or activity.
                    log << etiket + QLatin1Char(' ') + HentFelt(linje, 1);
                    const QString kopi = KopierIDokumentMappe(f[1], dokMappe, svarer, true);
                    if (kopi.isEmpty()) {
                        log << QStringLiteral("Kvistborg kan ikke kopiere filen %1.").arg(QDir::toNativeSeparators(f[1]));
                        // The entry keeps its old path and two fields, while the other entries of
                        // the line go on.
                        continue;
                    }
                    log << QStringLiteral("Kvistborg kopierede filen %1.").arg(QDir::toNativeSeparators(kopi));
                    f[1] = kopi;
                    f << QStringLiteral("0");
                }
                post = SkrivKommatekst(f);
                linjeAendret = true;
            }
            if (linjeAendret) {
                // Written back only after a change, so untouched lines keep their exact text.
                linje = SaetFelt(linje, felt, SkrivKommatekst(poster));
                aendret = true;
            }
        }
        return true;
    };
    // A No gives a fresh result instead of res, whose flags may already be set by entries that lay
    // in the folder.
    if (!gennemgaa(nyeSager, sfDokumenter, QStringLiteral("Sag:"), res.SagerAendret) ||
        !gennemgaa(nyeAktiviteter, akDokumenter, QStringLiteral("Aktivitet:"), res.AktiviteterAendret))
        return {};

    // The working list has the same length and order as the real one, so i means the same case in
    // both. SagListe[i] is changed last, because its old text is what the other two lists are
    // searched for.
    for (qsizetype i = 0; res.SagerAendret && i < nyeSager.size(); ++i)
        if (nyeSager[i] != sager.SagListe[i]) {
            linkDokErstatLinje(sager.VisteSager, sager.SagListe[i], nyeSager[i]);
            linkDokErstatLinje(sager.SagSoegeresultat, sager.SagListe[i], nyeSager[i]);
            sager.SagListe[i] = nyeSager[i];
        }
    for (qsizetype i = 0; res.AktiviteterAendret && i < nyeAktiviteter.size(); ++i)
        if (nyeAktiviteter[i] != aktiviteter.AktivitetListe[i]) {
            linkDokErstatLinje(aktiviteter.VisteAktiviteter, aktiviteter.AktivitetListe[i], nyeAktiviteter[i]);
            linkDokErstatLinje(aktiviteter.AktivitetSoegeresultat, aktiviteter.AktivitetListe[i], nyeAktiviteter[i]);
            aktiviteter.AktivitetListe[i] = nyeAktiviteter[i];
        }

    if (!log.isEmpty()) {
        const QString logMappe = QFileInfo(dokMappe).isDir() ? dokMappe : AddBackslash(dataMappe) + QStringLiteral("Brugerdata");
        const QString logFil = AddBackslash(logMappe) + kKopierDokumenterLog;
        try {
            // Raised as the same error as a failed write, so both cases end in the one message
            // below.
            if (!QFileInfo(logMappe).isDir()) throw FileError(logFil);
            SkrivTekstfil(logFil, log);
            svarer.Besked(QStringLiteral("Kvistborg har gemt information om alle filer, som er blevet kopieret, i "
                                         "logfilen: %1")
                              .arg(QDir::toNativeSeparators(logFil)),
                          txt::Information(), MB_OK | MB_ICONINFORMATION);
        } catch (const FileError&) {
            svarer.Besked(QString::fromUtf8("Kvistborg kan ikke oprette filen: %1\r\n\r\nTjekke din skriveadgang til den "
                                            "mappe.")
                              .arg(QDir::toNativeSeparators(logFil)),
                          txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    return res;
}

} // namespace kvist
