#include "ledger/posting_engine.h"
#include "ledger/posting_run_parts.h"

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/file_lock.h"
#include "foundation/file_write.h"
#include "foundation/file_write_batch.h"
#include "foundation/files_texts.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/archive_vat_codes.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/control_file_write.h"
#include "ledger/debkred_postings.h"
#include "ledger/integrity.h"
#include "ledger/journal.h"
#include "ledger/ledger_texts.h"
#include "ledger/posting_count.h"
#include "ledger/voucher_register.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <optional>

// Finishing the files a posting run changes: status.dat's keys, appending to and taking back the
// files appended to, the archive and its VAT codes, the chart's balances after a run, emptying the
// journal, and writing the documents' headers into their files.

namespace kvist::bogfoering {

// Sets keys of status.dat in one read and one write (an empty value removes its key); with samlet
// the write waits for the step's sync.
void skrivStatusnoegler(const QString& mappe, const NoegleVaerdier& noegler, TSamletSkrivning* samlet) {
    const QString fil = sti(mappe, kStatusFil);
    NavnVaerdiListe s = QFile::exists(fil) ? NavnVaerdiListe::laes(fil) : NavnVaerdiListe();
    for (const auto& [navn, vaerdi] : noegler)
        s.saetVaerdi(navn, vaerdi);
    if (samlet)
        samlet->skrivHel(fil, TekstfilBytes(s.linjer()));
    else
        s.gem(fil);
}

// sum + v; FileError naming what became too large when that leaves the amount range. Only a
// damaged file can bring that about after the run's own check of its sums.
void laegTilEllerFejl(qint64& sum, qint64 v, const QString& hvad) {
    if (__builtin_add_overflow(sum, v, &sum))
        throw FileError(QStringLiteral("%1 bliver for stor til at kunne beregnes.").arg(hvad));
}

// Takes a file back to its size before a run: cut back, or removed when it did not exist.
void saetTilbage(const QString& fil, qint64 foer) {
    if (!QFile::exists(fil)) return;
    bool ok = true;
    if (foer < 0)
        ok = QFile::remove(fil);
    else if (filStoerrelse(fil) > foer)
        ok = QFile::resize(fil, foer);
    if (!ok)
        throw FileError(
            QStringLiteral("Filen %1 kunne ikke sættes tilbage.").arg(QDir::toNativeSeparators(fil)));
}

// Appends bytes at the end of a file (created when missing). Every write and the flush are checked;
// on a failure the file is cut back to its size before and FileError is thrown.
void tilfoejBytes(const QString& fil, const QByteArray& bytes, TSamletSkrivning* samlet) {
    QFile f(fil);
    errno = 0;
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) throw SkrivFejl(fil, FilfejlAarsag(errno));
    const qint64 foer = f.size();
    bool ok = f.seek(foer);
    int fejl = 0;
    for (qint64 ude = 0; ok && ude < bytes.size();) {
        errno = 0;
        const qint64 n = f.write(bytes.constData() + ude, bytes.size() - ude);
        ok = n > 0;
        if (ok)
            ude += n;
        else
            fejl = errno;
    }
    if (ok) {
        errno = 0;
        ok = f.flush() && f.error() == QFileDevice::NoError;
        if (!ok) fejl = errno;
    }
    if (!ok) {
        f.resize(foer);
        throw SkrivFejl(fil, FilfejlAarsag(fejl));
    }
    if (samlet) samlet->noter(fil, f.handle());
}

// The file's bytes from an offset equal the given bytes.
bool bytesVed(const QString& fil, qint64 fra, const QByteArray& bytes) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(fra)) return false;
    return f.read(bytes.size()) == bytes;
}

// The archive is appended to; that gives the bytes of a whole rewrite when it ends with a line end.
// One that does not (made or changed by hand) is first written whole as its own lines, which changes
// none of them.
void gleatArkiv(const QString& fil) {
    const qint64 stoerrelse = filStoerrelse(fil);
    if (stoerrelse > 0 && !bytesVed(fil, stoerrelse - 2, QByteArrayLiteral("\r\n")))
        SkrivTekstfil(fil, LaesTekstfil(fil));
}

// The VAT codes of the archive once the run's lines are appended to it, as the status key's value:
// the codes status.dat holds (statusFoer) while they were taken from the archive as it is, otherwise
// those read from the archive, plus the run's. None when the archive cannot be read: the keys are
// then left out, and the opening's check reads the archive itself.
std::optional<TArkivMomskoder> momskoderEfterKoersel(const QString& mappe, const QStringList& statusFoer,
                                                     const QStringList& linjer) {
    const QString arkiv = sti(mappe, kKladdeArkiv);
    const qint64 stoerrelse = filStoerrelse(arkiv);
    std::optional<TArkivMomskoder> koder = GemteArkivMomskoder(statusFoer, stoerrelse);
    if (!koder) {
        koder.emplace();
        if (stoerrelse > 0) {
            try {
                koder = LaesArkivetsMomskoder(arkiv);
            } catch (const KvistError& fejl) {
                LogFejl(fejl.message());
                return std::nullopt;
            }
        }
    }
    koder->tilfoejLinjer(linjer);
    return koder;
}

// The lines a run appended at the archive's end.
QStringList arkiveredeLinjer(const QString& mappe, qint64 bytes) {
    const QString fil = sti(mappe, kKladdeArkiv);
    const qint64 stoerrelse = filStoerrelse(fil);
    if (bytes <= 0 || stoerrelse < bytes) return {};
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(stoerrelse - bytes)) throw LaesFejl(fil);
    return DelILinjer(fromAnsi(f.read(bytes)));
}

// The chart's balances at the end date after a run, from the balance each account's line holds
// (written by the last change of the posting files) plus the run's records dated up to the end
// date; Sum accounts are summed again from them, as a whole recomputation sums them. The lines are
// matched and written as OpdaterKontoplanSaldi does, so the file is the same bytes; when a balance
// cannot be read, every balance is computed anew from the posting files.
std::optional<QByteArray> opdaterSaldiEfterKoersel(const QString& mappe, double slut, const TPosteringsListe& poster,
                                                   TSamletSkrivning& samlet) {
    const QString fil = KontoplanFil(mappe);
    if (!QFileInfo::exists(fil)) return std::nullopt;
    const QString vist = QDir::toNativeSeparators(fil);
    QHash<qint64, qint64> bevaegelse;
    for (const TPostering& p : poster)
        if (p.Dato < slut + 1)
            laegTilEllerFejl(bevaegelse[p.Konto], p.Beloeb, QStringLiteral("Bevægelsen på konto %1").arg(p.Konto));
    QStringList linjer = LaesKontoplanLinjer(fil);
    TKontoArray tabel;
    KontoArrayFraLinjer(linjer, QString(), tabel);
    std::vector<int> linjeAf(tabel.size(), -1);
    for (size_t i = 0, l = 0; i < tabel.size(); ++i) {
        const QString nr = QString::number(tabel[i][kaKonto]);
        while (l < static_cast<size_t>(linjer.size()) && !linjer[static_cast<qsizetype>(l)].startsWith(nr))
            ++l;
        if (l >= static_cast<size_t>(linjer.size())) break;
        linjeAf[i] = static_cast<int>(l);
    }
    for (size_t i = 0; i < tabel.size(); ++i) {
        TKontoRaekke& r = tabel[i];
        if (r[kaSumFra] != -1) continue;
        const std::optional<qint64> saldo =
            linjeAf[i] < 0 ? std::nullopt : TryParseAmount(KontoplanFelter(linjer[linjeAf[i]]).value(kfSaldo));
        if (!saldo) {
            OpdaterKontoplanSaldi(mappe, slut);
            return std::nullopt;
        }
        r[kaUltimo] = *saldo;
        laegTilEllerFejl(r[kaUltimo], bevaegelse.value(r[kaKonto]),
                         QStringLiteral("Saldoen på konto %1 i kontoplanen %2").arg(r[kaKonto]).arg(vist));
    }
    for (TKontoRaekke& ri : tabel) {
        if (ri[kaSumFra] < 0) continue;
        for (const TKontoRaekke& rj : tabel) {
            if (rj[kaKonto] > ri[kaKonto]) break;
            if (rj[kaKonto] >= ri[kaSumFra] && rj[kaSumFra] == -1) {
                const QString hvad = QStringLiteral("Sumkonto %1 i kontoplanen %2").arg(ri[kaKonto]).arg(vist);
                laegTilEllerFejl(ri[kaUltimo], rj[kaUltimo], hvad);
                laegTilEllerFejl(ri[kaBudget], rj[kaBudget], QStringLiteral("Budgettet for ") + hvad.toLower());
            }
        }
    }
    for (size_t i = 0; i < tabel.size(); ++i) {
        if (linjeAf[i] < 0) break;
        const TKontoRaekke& r = tabel[i];
        QStringList f = KontoplanFelter(linjer[linjeAf[i]]);
        while (f.size() < 9)
            f << QString();
        f[kfSaldo] = FormatAmount(r[kaUltimo]);
        if (r[kaType] == 2) f[kfBudget] = r[kaBudget] == 0 ? QString() : FormatThousands(r[kaBudget]);
        linjer[linjeAf[i]] = KontoplanLinje(f);
    }
    AfvisLink(fil);
    QByteArray bytes = TekstfilBytes(linjer);
    samlet.skrivHel(fil, bytes);
    return bytes;
}

// The journal's file: copied to "kladde.BAK"; "kladde.dat" is deleted, a named journal emptied, so
// its posted lines cannot be posted a second time.
void toemKladdefil(const QString& mappe, const QString& kladdefil, TSamletSkrivning* samlet) {
    if (kladdefil.isEmpty()) return;
    const QString fil = sti(mappe, kladdefil);
    const auto skriv = [samlet](const QString& f, const QByteArray& bytes) {
        if (samlet)
            samlet->skrivHel(f, bytes);
        else
            writeFileAtomic(f, bytes);
    };
    if (QFile::exists(fil)) skriv(sti(mappe, kKladdeBAK), LaesFilBytes(fil));
    if (kladdefil.compare(kBogfoeringStandardFil, Qt::CaseInsensitive) == 0) {
        if (QFile::exists(fil) && !QFile::remove(fil))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(fil)}));
        if (samlet) samlet->noter(fil);
    } else {
        skriv(fil, QByteArray());
    }
}

// Writes each header into its side's file in place of the header with its Id (at the end when none
// has it); each file is read and written whole once.
void skrivBilagIFiler(const QString& mappe, const std::vector<std::pair<QString, QByteArray>>& bilag) {
    std::map<QString, std::vector<TFakturaRec>> perFil;
    for (const auto& [fil, bytes] : bilag)
        perFil[fil.toLower()].push_back(TFakturaRec::laes(bytes));
    for (const auto& [navn, nye] : perFil) {
        const QString fil = sti(mappe, navn);
        TFakturaListe liste;
        LaesFakturafil(fil, liste);
        QHash<qint32, size_t> plads;
        for (size_t i = 0; i < liste.size(); ++i)
            if (!plads.contains(liste[i].Id)) plads.insert(liste[i].Id, i);
        for (const TFakturaRec& r : nye) {
            const auto it = plads.constFind(r.Id);
            if (it != plads.constEnd())
                liste.Saet(*it, r);
            else
                liste.push_back(r);
        }
        SkrivFakturafil(fil, liste);
    }
}

// The whole of n bytes at pos, read or written through fd; false when the file ends first or the
// call fails (errno tells which, 0 for a short file).
bool leesAlt(int fd, char* p, qint64 n, qint64 pos) {
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, size_t(n), off_t(pos));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (r == 0) errno = 0;
            return false;
        }
        p += r;
        n -= r;
        pos += r;
    }
    return true;
}

bool skrivAlt(int fd, const char* p, qint64 n, qint64 pos) {
    while (n > 0) {
        const ssize_t r = ::pwrite(fd, p, size_t(n), off_t(pos));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (r == 0) errno = ENOSPC;
            return false;
        }
        p += r;
        n -= r;
        pos += r;
    }
    return true;
}

// Writes each header of the run into its side's file in place of the record with its Id: at the
// place it has in the in-memory list when the file holds its Id there, else where one read of the
// file finds the Id, else at the end of the file's whole records (over a torn record there). Only
// those records are written, then the file is synced. A missing file is made by skrivBilagIFiler.
// The marker of the run holds every header's bytes before the first is written here, so a write
// cut short (a record torn, some written and some not) is redone whole from it. Throws FileError
// naming the file.
void skrivBilagIPlads(const QString& mappe, const TBilagsTillaeg& tillaeg) {
    constexpr int R = TFakturaRec::Stoerrelse;
    std::map<QString, std::vector<std::pair<TFakturaRec, qint64>>> perFil;
    for (size_t i = 0; i < tillaeg.Bilag.size(); ++i)
        perFil[tillaeg.Bilag[i].first.toLower()].emplace_back(tillaeg.Bilag[i].second,
                                                              i < tillaeg.Plads.size() ? tillaeg.Plads[i] : -1);
    for (const auto& [navn, nye] : perFil) {
        const QString fil = sti(mappe, navn);
        const QFileInfo fi(fil);
        if (!fi.exists() && !fi.isSymLink()) {
            std::vector<std::pair<QString, QByteArray>> hele;
            for (const auto& [rec, plads] : nye)
                hele.emplace_back(navn, rec.tilBytes());
            skrivBilagIFiler(mappe, hele);
            continue;
        }
        const auto fejl = [&fil](int nr) {
            return FileError(txt::Udfyld(txt::FilenKanIkkeSkrivesFordi(),
                                         {QDir::toNativeSeparators(fil),
                                          nr == 0 ? QStringLiteral("filen er for kort")
                                                  : QString::fromLocal8Bit(strerror(nr))}));
        };
        const int fd = ::open(QFile::encodeName(fil).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ELOOP)
            throw FileError(txt::Udfyld(txt::FilenErEtLink(), {QDir::toNativeSeparators(fil)}));
        if (fd < 0) throw fejl(errno);
        struct Lukker {
            int fd;
            ~Lukker() { ::close(fd); }
        } lukker{fd};
        struct stat st {};
        if (::fstat(fd, &st) != 0) throw fejl(errno);
        if (!S_ISREG(st.st_mode)) throw fejl(EINVAL);
        qint64 hele = qint64(st.st_size) / R;
        std::optional<QHash<qint32, qint64>> steder; // the file's Ids, read at the first need
        for (const auto& [rec, plads] : nye) {
            qint64 pos = -1;
            if (plads >= 0 && plads < hele) {
                char id[4];
                if (!leesAlt(fd, id, 4, plads * R + 4)) throw fejl(errno);
                if (qFromLittleEndian<qint32>(id) == rec.Id) pos = plads;
            }
            if (pos < 0) {
                if (!steder) {
                    QByteArray alt(hele * R, Qt::Uninitialized);
                    if (!leesAlt(fd, alt.data(), alt.size(), 0)) throw fejl(errno);
                    steder.emplace();
                    steder->reserve(hele);
                    for (qint64 i = 0; i < hele; ++i) {
                        const qint32 id = qFromLittleEndian<qint32>(alt.constData() + i * R + 4);
                        if (!steder->contains(id)) steder->insert(id, i);
                    }
                }
                const auto it = steder->constFind(rec.Id);
                if (it != steder->constEnd()) {
                    pos = *it;
                } else {
                    pos = hele++;
                    steder->insert(rec.Id, pos);
                }
            }
            const QByteArray bytes = rec.tilBytes();
            if (!skrivAlt(fd, bytes.constData(), R, pos * R)) throw fejl(errno);
        }
        if (::fdatasync(fd) != 0) throw fejl(errno);
    }
}

} // namespace kvist::bogfoering
