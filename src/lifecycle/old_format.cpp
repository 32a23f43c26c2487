#include "lifecycle/old_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/hourglass.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/record_fields.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/balances.h"
#include "ledger/control_file_write.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_files.h"
#include "sets/control_file.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

const QString kKonvertering = QStringLiteral(
    "Regnskabet indeholder filer i gammelt format, som skal konverteres, før regnskabet åbnes.\r\rBEMÆRK! "
    "Efter konvertering kan regnskabet ikke åbnes i en ældre version af %1.");
const QString kKonverteringTitel = txt::KonverteringAfFiler();
const QString kKopiFoer =
    QStringLiteral("Ønsker du at oprette en sikkerhedskopi af regnskabet, før konverteringen foretages?");
const QString kKopiIkkeLavet = QStringLiteral(
    "Sikkerhedskopien blev ikke oprettet, og regnskabet er derfor hverken konverteret eller åbnet.\r\r"
    "Åbn regnskabet igen for at prøve på ny, eller vælg \"Nej\" for at konvertere uden sikkerhedskopi.");
const QString kKonverteringFejlede = QStringLiteral(
    "Der skete en fejl under konverteringen af det nye regnskab. Luk %1, gendan regnskabet fra "
    "din sidste sikkerhedskopi og  forsøg igen.");
const QString kIkkeHeleGamlePoster = QStringLiteral(
    "Filen %1 kan ikke konverteres: størrelsen (%2 byte) er ikke et helt antal poster på %3 byte.");
const QString kForLangTekst =
    QStringLiteral("Filen %1 kan ikke konverteres: post %2 har en tekst på %3 tegn (højst %4).");

const QString kMarkoer = QStringLiteral("konvertering.igang");
// The copies that let a conversion be taken back: a subfolder of the set, whose list names the files
// copied (and, with a leading "-", a file the conversion makes that was not there before). The list is
// written after every copy is whole, and removed first when the conversion is accepted.
const QString kFortrydMappe = QStringLiteral("konvertering.fortryd");
const QString kFortrydListe = QStringLiteral("filer.lst");
const QString kNyEndelse = QStringLiteral(".konv");
const QString kFakturaerSalg = QStringLiteral("fakturaer_s.dat");
const QString kFakturaerKoeb = QStringLiteral("fakturaer_k.dat");

KonverteringsKrog& konverteringsKrogen() {
    static KonverteringsKrog krog;
    return krog;
}

QString gammelVist(const QString& fil) {
    return QDir::toNativeSeparators(fil);
}

// The whole old file, checked to be a whole number of records; empty when the file is missing.
QByteArray laesGammelFil(const QString& fil, int stoerrelse) {
    if (!QFileInfo::exists(fil)) return {};
    const QByteArray bytes = LaesFilBytes(fil);
    if (bytes.size() % stoerrelse != 0)
        throw FileError(kIkkeHeleGamlePoster.arg(gammelVist(fil)).arg(bytes.size()).arg(stoerrelse));
    return bytes;
}

template <typename Gammel, typename Ny>
QByteArray konverter(const QByteArray& gamle, const QString& fil, int nyStoerrelse, const Ny& tilNy) {
    if (gamle.size() % Gammel::Stoerrelse != 0)
        throw FileError(kIkkeHeleGamlePoster.arg(gammelVist(fil)).arg(gamle.size()).arg(Gammel::Stoerrelse));
    const qsizetype antal = gamle.size() / Gammel::Stoerrelse;
    QByteArray ud(antal * nyStoerrelse, '\0');
    for (qsizetype i = 0; i < antal; ++i)
        tilNy(Gammel::laes(gamle.constData() + i * Gammel::Stoerrelse), i + 1, ud.data() + i * nyStoerrelse);
    return ud;
}

void tjekPosteringstekst(const TGammelPostering& g, qsizetype nr, const QString& fil) {
    if (g.TekstRaa[0] > TGammelPostering::MaksTekst)
        throw FileError(
            kForLangTekst.arg(gammelVist(fil)).arg(nr).arg(g.TekstRaa[0]).arg(TGammelPostering::MaksTekst));
}

void tjekValuta(const TGammelFaktura& g, qsizetype nr, const QString& fil) {
    if (g.ValutaRaa[0] > 3) throw FileError(kForLangTekst.arg(gammelVist(fil)).arg(nr).arg(g.ValutaRaa[0]).arg(3));
}

// The records of an old file, each checked as it is read.
template <typename Gammel>
std::vector<Gammel> laesGamle(const QString& fil, void (*tjek)(const Gammel&, qsizetype nr, const QString& fil)) {
    const QByteArray bytes = laesGammelFil(fil, Gammel::Stoerrelse);
    std::vector<Gammel> liste;
    for (qsizetype i = 0; i < bytes.size() / Gammel::Stoerrelse; ++i) {
        liste.push_back(Gammel::laes(bytes.constData() + i * Gammel::Stoerrelse));
        tjek(liste.back(), i + 1, fil);
    }
    return liste;
}

// One file of the set to convert: its path and whether it holds postings or document headers.
struct KonverteringsFil {
    QString sti;
    bool poster = true;
};

QList<KonverteringsFil> filerAtKonvertere(const QString& m) {
    QList<KonverteringsFil> filer;
    QSet<qint64> set;
    TKontoArray tabel;
    IndlaesKontoArray(m, QString(), tabel);
    for (const TKontoRaekke& r : tabel) {
        if (r[kaSumFra] != -1 || set.contains(r[kaKonto])) continue;
        if (r[kaKonto] < 1 || r[kaKonto] > 99999) continue;
        set.insert(r[kaKonto]);
        filer.append({FilIMappe(m, QString::number(r[kaKonto]) + QStringLiteral(".dat")), true});
    }
    filer.append({FilIMappe(m, kDebKredPosteringer), true});
    filer.append({FilIMappe(m, kFakturaerSalg), false});
    filer.append({FilIMappe(m, kFakturaerKoeb), false});
    return filer;
}

void gammelOmdoeb(const QString& fra, const QString& til) {
    // rename(2) replaces the old file in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(fra).constData(), QFile::encodeName(til).constData()) != 0)
        throw FileError(txt::Udfyld(txt::FilenKanIkkeSkrivesFordi(),
                                    {gammelVist(til), QString::fromLocal8Bit(std::strerror(errno))}));
}

void slet(const QString& fil) {
    if (QFileInfo::exists(fil) && !QFile::remove(fil))
        throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {gammelVist(fil)}));
}

// The set's own password, from its control file (a set without one has none).
QString adgangskodeIKontrolfil(const QString& m) {
    if (!QFileInfo::exists(FilIMappe(m, kKontrolFil))) return {};
    for (const TKontrolRec& r : LaesKontrolfil(m))
        if (r.Konto == KontoAdgangskode) return AdgangskodeFraKontrolRec(r);
    return {};
}

// The steps after the marker: each can be repeated, so a stop anywhere in them is completed later.
void fuldfoer(const QString& m, const QStringList& navne, const QString& adgangskode) {
    for (const QString& navn : navne) {
        const QString ny = JoinPath(m, navn + kNyEndelse);
        if (QFileInfo::exists(ny)) gammelOmdoeb(ny, JoinPath(m, navn));
    }
    SkrivKontrolfil(m, adgangskode);
    slet(FilIMappe(m, txt::PosterDat()));
    slet(FilIMappe(m, kMarkoer));
}

// The new files of a conversion stopped before its marker named them ("<file>.konv"): nothing
// goes on from them, so they go (a marker standing means they are to be put in place).
void fjernNyeFilerUdenMarkoer(const QString& m) {
    if (FilFindesIMappe(m, kMarkoer)) return;
    for (const QString& navn : QDir(m).entryList({QStringLiteral("*") + kNyEndelse}, QDir::Files | QDir::System)) {
        const QFileInfo fi(JoinPath(m, navn));
        if (fi.isSymLink() || !fi.isFile()) continue;
        slet(fi.filePath());
    }
}

QString fortrydMappe(const QString& m) {
    return JoinPath(m, kFortrydMappe);
}

// Removes the folder of copies, its list first: a folder without its list is never taken for whole.
void fjernFortrydMappe(const QString& m) {
    const QString d = fortrydMappe(m);
    slet(JoinPath(d, kFortrydListe));
    if (QFileInfo::exists(d) && !QDir(d).removeRecursively())
        throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {gammelVist(d)}));
}

// Keeps a copy of every file the conversion replaces, writes or deletes (the converted files, the
// control file, "poster.dat"), each whole before the list that names them.
void gemFortrydkopier(const QString& m, const QStringList& navne) {
    const QString d = fortrydMappe(m);
    if (QFileInfo::exists(d)) fjernFortrydMappe(m);
    if (!QDir().mkpath(d)) throw FileError(txt::Udfyld(txt::FilenKanIkkeSkrivesFordi(), {gammelVist(d), QString()}));
    QStringList liste;
    for (const QString& navn : navne) {
        const QString fil = FilIMappe(m, navn);
        const QString eget = QFileInfo(fil).fileName();
        if (!QFileInfo::exists(fil)) {
            liste << u'-' + eget;
            continue;
        }
        writeFileAtomic(JoinPath(d, eget), LaesFilBytes(fil));
        liste << eget;
    }
    SkrivTekstfil(JoinPath(d, kFortrydListe), liste);
}

} // namespace

TGammelPostering TGammelPostering::laes(const char* p) {
    TGammelPostering g;
    g.Dato = LaesFelt<double>(p, 0);
    g.Bilagsnr = LaesFelt<quint32>(p, 8);
    std::memcpy(g.TekstRaa.data(), p + 12, g.TekstRaa.size());
    g.Konto = LaesFelt<qint32>(p, 45);
    g.Beloeb = LaesFelt<qint32>(p, 49);
    g.Moms = LaesFelt<qint32>(p, 53);
    g.Nr = LaesFelt<quint32>(p, 57);
    g.Id = LaesFelt<quint16>(p, 61);
    return g;
}

TPostering TGammelPostering::tilPostering() const {
    TPostering p;
    p.Dato = Dato;
    p.Bilagsnr = Bilagsnr;
    const int laengde = qMin<int>(TekstRaa[0], MaksTekst);
    p.TekstRaa[0] = static_cast<quint8>(laengde);
    std::memcpy(p.TekstRaa.data() + 1, TekstRaa.data() + 1, static_cast<size_t>(laengde));
    p.Konto = Konto;
    p.Beloeb = Beloeb;
    p.Moms = Moms;
    p.Nr = Nr;
    p.Id = Id;
    p.Sag = 0;
    return p;
}

TGammelFaktura TGammelFaktura::laes(const char* p) {
    TGammelFaktura g;
    g.Fakturanr = LaesFelt<qint32>(p, 0);
    g.Id = LaesFelt<qint32>(p, 4);
    g.KredFakNr = LaesFelt<quint32>(p, 8);
    g.Dato = LaesFelt<double>(p, 12);
    g.Forfald = LaesFelt<double>(p, 20);
    g.Moms = LaesFelt<qint32>(p, 28);
    g.Brutto = LaesFelt<qint32>(p, 32);
    g.Saldo = LaesFelt<qint32>(p, 36);
    g.Kurs = LaesFelt<double>(p, 40);
    std::memcpy(g.ValutaRaa.data(), p + 48, g.ValutaRaa.size());
    g.Konto = LaesFelt<qint32>(p, 52);
    g.Type = static_cast<quint8>(p[56]);
    g.Sprog = static_cast<quint8>(p[57]);
    g.Paamindelse = static_cast<quint8>(p[58]);
    g.Rykker1 = static_cast<quint8>(p[59]);
    g.Rykker2 = static_cast<quint8>(p[60]);
    g.Flag = static_cast<quint8>(p[61]);
    return g;
}

TFakturaRec TGammelFaktura::tilFakturaRec() const {
    TFakturaRec f;
    f.Fakturanr = Fakturanr;
    f.Id = Id;
    f.KredFakNr = KredFakNr;
    f.Dato = Dato;
    f.Forfald = Forfald;
    f.Moms = Moms;
    f.Brutto = Brutto;
    f.Saldo = Saldo;
    f.Kurs = Kurs;
    const int laengde = qMin<int>(ValutaRaa[0], 3);
    f.Valuta = fromAnsi(QByteArray(reinterpret_cast<const char*>(ValutaRaa.data()) + 1, laengde));
    // Debtor and creditor numbers are kept by their bit pattern.
    f.Konto = static_cast<quint32>(Konto);
    f.Type = Type;
    f.Sprog = Sprog;
    f.Paamindelse = Paamindelse;
    f.Rykker1 = Rykker1;
    f.Rykker2 = Rykker2;
    f.Flag = Flag;
    return f;
}

std::vector<TGammelPostering> LaesGamlePosteringer(const QString& fil) {
    return laesGamle(fil, tjekPosteringstekst);
}

std::vector<TGammelFaktura> LaesGamleFakturaer(const QString& fil) {
    return laesGamle(fil, tjekValuta);
}

QByteArray KonverterPosteringsbytes(const QByteArray& gamle, const QString& fil) {
    return konverter<TGammelPostering>(gamle, fil, TPostering::Stoerrelse,
                                       [&](const TGammelPostering& g, qsizetype nr, char* ud) {
                                           tjekPosteringstekst(g, nr, fil);
                                           g.tilPostering().skriv(ud);
                                       });
}

QByteArray KonverterFakturabytes(const QByteArray& gamle, const QString& fil) {
    return konverter<TGammelFaktura>(gamle, fil, TFakturaRec::Stoerrelse,
                                     [&](const TGammelFaktura& g, qsizetype nr, char* ud) {
                                         tjekValuta(g, nr, fil);
                                         g.tilFakturaRec().skriv(ud);
                                     });
}

bool HarGammeltFormat(const QString& mappe) {
    return FilFindesIMappe(AddBackslash(mappe), txt::PosterDat());
}

KonverteringsKrog SaetKonverteringsKrog(KonverteringsKrog krog) {
    KonverteringsKrog foer = std::move(konverteringsKrogen());
    konverteringsKrogen() = std::move(krog);
    return foer;
}

void KonverterRegnskabsfiler(const QString& mappe, const QString& adgangskode, bool fortrydelig) {
    const QString m = AddBackslash(mappe);
    QStringList skrevet; // names of the files whose new file is written
    try {
        for (const KonverteringsFil& f : filerAtKonvertere(m)) {
            const QByteArray gamle =
                laesGammelFil(f.sti, f.poster ? TGammelPostering::Stoerrelse : TGammelFaktura::Stoerrelse);
            // A missing or empty file stays as it is.
            if (gamle.isEmpty()) continue;
            const QByteArray nye =
                f.poster ? KonverterPosteringsbytes(gamle, f.sti) : KonverterFakturabytes(gamle, f.sti);
            if (konverteringsKrogen()) konverteringsKrogen()(f.sti);
            const QString navn = QFileInfo(f.sti).fileName();
            skrevet << navn;
            writeFileAtomic(JoinPath(m, navn + kNyEndelse), nye);
        }
        // Taken back whole when asked: the old files, the control file and the mark are kept first.
        if (fortrydelig) gemFortrydkopier(m, skrevet + QStringList{kKontrolFil, txt::PosterDat()});
        // Every new file is whole: from here on the conversion is completed (and taken back only
        // from the copies).
        SkrivTekstfil(FilIMappe(m, kMarkoer), skrevet);
    } catch (...) {
        for (const QString& navn : skrevet)
            QFile::remove(JoinPath(m, navn + kNyEndelse));
        if (fortrydelig) {
            try {
                fjernFortrydMappe(m);
            } catch (const KvistError& e) {
                LogFejl(e.message());
            }
        }
        throw;
    }
    fuldfoer(m, skrevet, adgangskode);
}

bool FuldfoerKonvertering(const QString& mappe) {
    const QString m = AddBackslash(mappe);
    if (!FilFindesIMappe(m, kMarkoer)) return false;
    QStringList navne;
    for (const QString& linje : LaesTekstfil(FilIMappe(m, kMarkoer))) {
        const QString navn = linje.trimmed();
        if (navn.isEmpty()) continue;
        // Only names of files of this folder (FilIMappe refuses anything else).
        navne << QFileInfo(FilIMappe(m, navn)).fileName();
    }
    fuldfoer(m, navne, adgangskodeIKontrolfil(m));
    return true;
}

bool HarFortrydeligKonvertering(const QString& mappe) {
    const QFileInfo liste(JoinPath(fortrydMappe(AddBackslash(mappe)), kFortrydListe));
    return liste.isFile() && !liste.isSymLink();
}

bool FortrydKonvertering(const QString& mappe) {
    const QString m = AddBackslash(mappe);
    const QString d = fortrydMappe(m);
    if (!QFileInfo::exists(d)) {
        fjernNyeFilerUdenMarkoer(m);
        return false;
    }
    if (!HarFortrydeligKonvertering(m)) {
        // The copies were never whole: the conversion stopped before its first file was replaced.
        fjernFortrydMappe(m);
        fjernNyeFilerUdenMarkoer(m);
        return false;
    }
    // Nothing more goes forward; every file is put back (a copy already put back is gone from the
    // folder, so a stop here is taken up again at the next opening).
    slet(FilIMappe(m, kMarkoer));
    QStringList navne;
    for (const QString& linje : LaesTekstfil(JoinPath(d, kFortrydListe))) {
        const QString navn = linje.trimmed();
        if (navn.isEmpty()) continue;
        const bool fandtes = !navn.startsWith(u'-');
        // Only names of files of this folder (FilIMappe refuses anything else).
        const QString fil = FilIMappe(m, fandtes ? navn : navn.mid(1));
        const QString eget = QFileInfo(fil).fileName();
        QFile::remove(JoinPath(m, eget + kNyEndelse));
        if (!fandtes) {
            slet(fil);
        } else if (QFileInfo::exists(JoinPath(d, eget))) {
            gammelOmdoeb(JoinPath(d, eget), JoinPath(m, eget));
        }
    }
    fjernFortrydMappe(m);
    return true;
}

bool GodkendKonvertering(const QString& mappe) {
    const QString m = AddBackslash(mappe);
    if (!QFileInfo::exists(fortrydMappe(m))) return false;
    const bool hel = HarFortrydeligKonvertering(m);
    fjernFortrydMappe(m);
    return hel;
}

bool LavKopiFoerKonvertering(const QString& navn, const QString& mappe, TBUFileVersion format,
                             const KonverteringsKopi& kopi, BeskedSvarer& svarer) {
    bool lavet = false;
    if (kopi) {
        try {
            lavet = kopi(navn, mappe, format);
        } catch (const AbortError&) {
            lavet = false;
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            LogFejl(e.message());
        }
    }
    // The user wanted a backup before the files change: without one nothing is converted.
    if (!lavet) svarer.Besked(kKopiIkkeLavet, kKonverteringTitel, MB_OK | MB_ICONWARNING);
    return lavet;
}

TKonverteringsUdfald KonverterGammeltFormat(const QString& navn, const QString& mappe, bool efterGendan,
                                            const QString& adgangskode, BeskedSvarer& svarer,
                                            const KonverteringsKopi& kopi, bool fortrydelig) {
    TKonverteringsUdfald udfald;
    const QString m = AddBackslash(mappe);
    if (!HarGammeltFormat(m)) return udfald;
    udfald.fundet = true;
    const QString tekst = kKonvertering.arg(txt::Produktnavn());
    if (efterGendan) {
        svarer.Besked(tekst, kKonverteringTitel, MB_OK | MB_ICONINFORMATION);
    } else if (svarer.Besked(tekst + QStringLiteral("\r\r") + kKopiFoer, kKonverteringTitel,
                             MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (!LavKopiFoerKonvertering(navn, m, buFileVer1, kopi, svarer)) return udfald;
    }
    Timeglas timeglas;
    try {
        KonverterRegnskabsfiler(m, adgangskode, fortrydelig);
        udfald.konverteret = true;
    } catch (const KvistError& e) {
        LogFejl(e.message());
        svarer.Besked(kKonverteringFejlede.arg(txt::Produktnavn()) + QStringLiteral("\r\r") + e.message(),
                      txt::Fejl(), MB_OK | MB_ICONWARNING);
    }
    return udfald;
}

QString KonverteringsBesked() {
    return kKonvertering.arg(txt::Produktnavn());
}

QString KonverteringsTitel() {
    return kKonverteringTitel;
}

QString KonverteringsKopiSpoergsmaal() {
    return kKopiFoer;
}

} // namespace kvist
