#include "exchange/import_definitions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "exchange/exchange_texts.h"
#include "exchange/import_kinds.h"
#include "exchange/import_source.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/file_write.h"
#include "foundation/ini_text.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/user_names.h"

namespace kvist {

namespace {

TIniStrList laesImporter(const QString& mappe) {
    MigrerImportDefinitioner(mappe);
    TIniStrList ini;
    const QString fil = ImporterFil(mappe);
    if (QFileInfo::exists(fil)) ini.LoadFromFile(fil);
    return ini;
}

} // namespace

QString ImportSektion(int art) {
    const TImportArtDeklaration* d = ImportArtDeklaration(art);
    return d && d->Sektion ? d->Sektion() : QString();
}

int ImportFoersteKolonnefelt(int art) {
    const TImportArtDeklaration* d = ImportArtDeklaration(art);
    return d ? d->FoersteKolonnefelt : 5;
}

QString ImportOptionstreng(int udelad, const QString& tegn, bool fjerde) {
    QString s = QStringLiteral("00000");
    const QString cifre = QString::number(std::max(0, udelad));
    s[3] = cifre.back();
    s[4] = QString::number(std::max(0, udelad) / 10).front();
    for (int i = 0; i < 3 && i < tegn.size(); ++i)
        s[i] = tegn[i];
    if (fjerde) s[3] = u'1';
    return s;
}

int ImportUdeladFraOption(const QString& option) {
    if (option.size() < 4) return 0;
    if (option.size() >= 5) {
        if (const std::optional<qint64> n = TryParseInteger(QString(option[4]) + option[3], 0, 99)) return int(*n);
    }
    if (const std::optional<qint64> n = TryParseInteger(QString(option[3]), 0, 9)) return int(*n);
    return 0;
}

QString ImportDefinitionTekst(int art, const TImportDefinition& d) {
    QStringList f;
    f << d.Fil << QString::number(d.Afgraenser) << (d.Citationstegn ? QStringLiteral("1") : QStringLiteral("0"))
      << d.Felt3 << d.Option;
    if (art == ImportVarer) f << d.KreditorNr;
    for (const QString& k : d.Kolonner)
        f << TilEnLinje(k);
    return SkrivKommatekst(f);
}

TImportDefinition ImportDefinitionFraTekst(int art, const QString& vaerdi, int antalKolonner) {
    const QStringList f = LeesKommatekst(vaerdi);
    auto felt = [&f](int i) { return i < f.size() ? f[i] : QString(); };
    TImportDefinition d;
    d.AntalFelter = static_cast<int>(f.size());
    d.Fil = felt(0);
    d.Afgraenser = static_cast<int>(TryParseInteger(felt(1), 0, 2).value_or(0));
    d.Citationstegn = felt(2) == QLatin1String("1");
    d.Felt3 = felt(3);
    d.Option = felt(4);
    if (art == ImportVarer) d.KreditorNr = felt(5);
    const int foerste = ImportFoersteKolonnefelt(art);
    for (int i = 0; i < antalKolonner; ++i)
        d.Kolonner << felt(foerste + i);
    return d;
}

QString ImporterFil(const QString& mappe) {
    return FilIMappe(mappe, txt::ImporterDat());
}

void MigrerImportDefinitioner(const QString& mappe) {
    const QString fil = ImporterFil(mappe);
    if (QFileInfo::exists(fil) || QFileInfo(fil).isSymLink()) return;
    TIniStrList ini;
    QStringList gamle;
    for (const TImportArtDeklaration& art : ImportArter()) {
        if (!art.GammelFil || !art.Sektion) continue;
        const QString gammel = FilIMappe(mappe, QString::fromLatin1(art.GammelFil));
        if (!QFileInfo::exists(gammel)) continue;
        const QStringList linjer = LaesTekstfil(gammel);
        const QString sektion = art.Sektion();
        QStringList set;
        for (const QString& l : linjer) {
            const qsizetype lig = l.indexOf(u'=');
            if (lig <= 0) continue;
            const QString noegle = l.left(lig);
            const QString vaerdi = l.mid(lig + 1);
            if (set.contains(noegle) || vaerdi.isEmpty()) continue;
            set << noegle;
            ini.WriteString(sektion, noegle, vaerdi);
        }
        gamle << gammel;
    }
    ini.SaveToFile(fil);
    for (const QString& g : gamle)
        if (!QFile::remove(g)) throw SkrivFejl(g);
}

TImporterTjek UndersoegImportDefinitioner(const QString& mappe) {
    MigrerImportDefinitioner(mappe);
    TImporterTjek t;
    t.fil = ImporterFil(mappe);
    if (!QFileInfo::exists(t.fil)) return t;
    TIniStrList ini;
    ini.LoadFromFile(t.fil);
    t.linjer = ini.Lines();
    t.rettet = t.linjer;
    QStringList sektioner; // the kinds' sections met, as only the first header of a name counts
    for (qsizetype i = 0; i < t.linjer.size(); ++i) {
        const QString& l = t.linjer[i];
        if (!l.startsWith(u'[') || !l.endsWith(u']')) continue;
        const QString sektion = l.mid(1, l.size() - 2);
        if (!NavnUansetStoreBogstaver(sektioner, sektion).isEmpty()) continue;
        sektioner << sektion;
        const bool artsSektion = std::any_of(ImportArter().begin(), ImportArter().end(), [&](const auto& a) {
            return a.Sektion && a.Sektion().compare(sektion, Qt::CaseInsensitive) == 0;
        });
        if (!artsSektion) continue;
        // The section's keys run to its first empty line; every name there counts for a new one.
        qsizetype slut = i + 1;
        QStringList navne;
        for (; slut < t.linjer.size() && !t.linjer[slut].isEmpty(); ++slut)
            if (const qsizetype lig = t.linjer[slut].indexOf(u'='); lig > 0) navne << t.linjer[slut].left(lig);
        QStringList set, stavet; // the names kept; the names as the file spells them (a lookup's)
        for (qsizetype j = i + 1; j < slut; ++j) {
            const qsizetype lig = t.linjer[j].indexOf(u'=');
            if (lig <= 0) continue;
            const QString navn = t.linjer[j].left(lig);
            const QString foer = NavnUansetStoreBogstaver(set, navn);
            const bool ens = stavet.contains(navn);
            stavet << navn;
            if (foer.isEmpty()) {
                set << navn;
                continue;
            }
            (ens ? t.ens : t.andenStavning) = true;
            QString nyt;
            for (int n = 2; nyt.isEmpty() || !NavnUansetStoreBogstaver(navne, nyt).isEmpty(); ++n)
                nyt = QStringLiteral("%1 (%2)").arg(navn).arg(n);
            navne << nyt;
            set << nyt;
            t.rettet[j] = nyt + t.linjer[j].mid(lig);
            t.fund << txt::Udfyld(txt::ImportNavnToGange(), {sektion, navn, foer, nyt});
        }
        i = slut - 1;
    }
    return t;
}

QString ImporterDubletterBesked(const TImporterTjek& tjek) {
    const QString laeser = !tjek.andenStavning ? txt::ImporterDubletterEns()
                           : tjek.ens          ? txt::ImporterDubletterBegge()
                                               : txt::ImporterDubletterStoreBogstaver();
    return txt::Udfyld(txt::ImporterDubletter(),
                       {QDir::toNativeSeparators(tjek.fil), tjek.fund.join(QStringLiteral("\r")), laeser});
}

void RetImportDefinitioner(const TImporterTjek& tjek) {
    writeFileAtomic(BeskadigetKopinavn(tjek.fil, BeskadigetTidspunkt()), LaesFilBytes(tjek.fil));
    TIniStrList ini;
    ini.Lines() = tjek.rettet;
    ini.SaveToFile(tjek.fil);
}

QStringList ImportDefinitionNavne(const QString& mappe, int art) {
    QStringList navne;
    const QString sektion = ImportSektion(art);
    if (sektion.isEmpty()) return navne;
    laesImporter(mappe).ReadSection(sektion, navne);
    return navne;
}

QString LaesImportDefinition(const QString& mappe, int art, const QString& navn) {
    const QString sektion = ImportSektion(art);
    if (sektion.isEmpty()) return QString();
    return laesImporter(mappe).ReadString(sektion, navn, QString());
}

void GemImportDefinition(const QString& mappe, int art, const QString& navn, const QString& vaerdi) {
    const QString sektion = ImportSektion(art);
    if (sektion.isEmpty() || navn.isEmpty()) return;
    TIniStrList ini = laesImporter(mappe);
    ini.WriteString(sektion, navn, vaerdi);
    ini.SaveToFile(ImporterFil(mappe));
}

void SletImportDefinition(const QString& mappe, int art, const QString& navn) {
    const QString sektion = ImportSektion(art);
    if (sektion.isEmpty()) return;
    TIniStrList ini = laesImporter(mappe);
    ini.DeleteKey(sektion, navn);
    ini.SaveToFile(ImporterFil(mappe));
}

} // namespace kvist
