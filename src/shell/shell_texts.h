#pragma once

// Texts of the program shell: main window, pages, menus, splash and about box (see
// foundation/texts.h for the rules).

#include "foundation/files_texts.h"
#include "foundation/texts.h"

namespace kvist::txt {

// Page buttons (the tabs show the same texts) and page titles.
KVIST_TEKST(SideNorvaneGlimtvis, "Norvane Glimtvis")
KVIST_TEKST(SideKartotek, "Kartotek")
KVIST_TEKST(SideVarer, "Varer")
KVIST_TEKST(SideSager, "Sager")
KVIST_TEKST(SideAktiviteter, "Aktiviteter")
KVIST_TEKST(SideBudget, "Budget")
KVIST_TEKST(BudgetMedLikviditetsprognose, "Budget med likviditetsprognose")

// Info line of the pages (the words "Saldo", "Moms", "Beløb", "Debet", "Kredit", "Salg", "Køb", "Sum",
// "Tekst" and "I alt" are shared, in foundation/texts.h).
KVIST_TEKST(ErSidstIndlaest, "%s er sidst indlæst %s.")
KVIST_TEKST(DebiteretIAlt, "Debiteret i alt")
KVIST_TEKST(KrediteretIAlt, "Krediteret i alt")
KVIST_TEKST(KartotekskortLille, "kartotekskort")
KVIST_TEKST(BilagLille, "bilag")
KVIST_TEKST(VarerTaelleord, "vare(r)")
KVIST_TEKST(Tid, "Tid")
KVIST_TEKST(UdfoertStort, "Udført")
KVIST_TEKST(GennemsnitPrDag, "Gennemsnit pr. dag")
KVIST_TEKST(PrUge, "pr. uge")
KVIST_TEKST(PrMaaned, "pr. måned")
KVIST_TEKST(Aarsprognose, "Årsprognose")

// Menus.
KVIST_TEKST(MenuFiler, "&Filer")
KVIST_TEKST(MenuRediger, "&Rediger")
KVIST_TEKST(MenuVis, "&Vis")
KVIST_TEKST(MenuVindue, "V&indue")
KVIST_TEKST(MenuHjaelp, "&Hjælp")
KVIST_TEKST(Vaerktoejslinje, "Værktøjslinje")

// Actions of the main window.
KVIST_TEKST(ActNy, "Ny")
KVIST_TEKST(ActAabnRegnskab, "Åbn regnskab...")
KVIST_TEKST(ActNytRegnskab, "Nyt regnskab...")
KVIST_TEKST(ActSletRegnskab, "Slet regnskab...")
KVIST_TEKST(ActEgenskaberForRegnskab, "Egenskaber for regnskab")
KVIST_TEKST(ActIndstillinger, "Indstillinger...")
KVIST_TEKST(ActOpretSystemBU, "Opret systemsikkerhedskopi...")
KVIST_TEKST(ActGendanSystemBU, "Gendan fra systemsikkerhedskopi...")
KVIST_TEKST(ActOpretSystemBUEmail, "Opret og send systemsikkerhedskopi på e-mail...")
KVIST_TEKST(Systemsikkerhedskopi, "Systemsikkerhedskopi")
KVIST_TEKST(ActAfslut, "Afslut")
KVIST_TEKST(ActSlet, "Slet")
KVIST_TEKST(ActEgenskaber, "Egenskaber")
KVIST_TEKST(ActKontokort, "Kontokort")
KVIST_TEKST(ActFaneblade, "&Faneblade")
KVIST_TEKST(ActKnappanel, "K&nappanel")
KVIST_TEKST(ActAfstemningskonti, "Afstemningskonti")
KVIST_TEKST(ActVisTal, "Moms og Dagens tal")
KVIST_TEKST(ActTop5, "Top 5")
KVIST_TEKST(ActVisTommeKonti, "Vis tomme konti")
KVIST_TEKST(ActVisDatablad, "Vis datablad")
KVIST_TEKST(ActVisGrupper, "Vis grupper")
KVIST_TEKST(ActVisVaregrupper, "Vis varegrupper")
KVIST_TEKST(ActVisSagsgrupper, "Vis sagsgrupper")
KVIST_TEKST(ActNaesteVindue, "Næste vindue")
KVIST_TEKST(ActForrigeVindue, "Forrige vindue")
KVIST_TEKST(ActHjaelp, "Hjælp")
KVIST_TEKST(ActTastaturgenveje, "Tastaturgenveje")
KVIST_TEKST(ActOm, "Om...")
KVIST_TEKST(ActDetaljer, "Detaljer")
KVIST_TEKST(ActOversigt, "Oversigt")
KVIST_TEKST(ActSkjulFejl, "Skjul fejloversigt")
KVIST_TEKST(IndholdOgIndeks, "Indhold og indeks")
KVIST_TEKST(ActLommeregner, "Lommeregner")
KVIST_TEKST(ActFjernsupport, "Support på Internet")
KVIST_TEKST(ActNorvaneOnline, "Norvane Online")
KVIST_TEKST(MenuImport, "Import")
KVIST_TEKST(ActImportKladde, "Kladdeposter...")
KVIST_TEKST(ActImportKontoplan, "Kontoplan...")
KVIST_TEKST(ActImportKartotek, "Kartotekskort...")
KVIST_TEKST(ActImportKartotekHint, "Importer kartotekskort")
KVIST_TEKST(ActImportVarer, "Varer...")
KVIST_TEKST(ActImportVarerHint, "Importer varer")
KVIST_TEKST(ActImportFaktura, "Ordrer/fakturaer...")
KVIST_TEKST(ActDesigner, "Formulardesigner...")
KVIST_TEKST(ActEtiketDesigner, "Etiketdesigner...")
KVIST_TEKST(ActSendData, "Send data...")
KVIST_TEKST(ActGetOrderWebshop, "Indlæs ordrer fra webshop")
KVIST_TEKST(ActSendDataToWebshop, "Send varer til webshop")
KVIST_TEKST(HjaelpKanIkkeAabnes, "%s kan ikke vise hjælpen, fordi der ikke er et program til at åbne HTML-filer. "
                                  "Installer en webbrowser, eller åbn hjælpesiden selv:\r\r%s")
KVIST_TEKST(OnlineKanIkkeAabnes, "%s kan ikke åbne Norvane Online, fordi der ikke er en webbrowser. Adressen er:\r\r%s")
KVIST_TEKST(HjaelpMangler, "%s kan ikke finde hjælpen. Hjælpesiderne skal ligge i mappen \"hjaelp\" i programmappen:\r\r%s")
KVIST_TEKST(LommeregnerMangler, "%s kan ikke åbne en lommeregner: ingen af lommeregnerne %s er installeret. Installer en af dem.")

// The status bar's middle panel.
KVIST_TEKST(KnrPanel, "Knr:")

// The maker's notice line (status bar, about box).
KVIST_TEKST(MakerNotits, "Kvistborg · Hallund's Software")
KVIST_TEKST(MakerCopyright, "Copyright © Hallund's Software. Alle rettigheder forbeholdes.")

// Splash window and about box.
KVIST_TEKST(SplashUndertitel, "Bogføring og fakturering")
KVIST_TEKST(SplashVersion, "Version %s")
KVIST_TEKST(SplashStarter, "Programmet startes...")
KVIST_TEKST(OmKvistborg, "Om Kvistborg")
KVIST_TEKST(Udgivelsesdato, "19-12-2013")
KVIST_TEKST(LicensbetingelserGenvej, "&Licensbetingelser")
KVIST_TEKST(Licensbetingelser, "Licensbetingelser")
KVIST_TEKST(LukGenvej, "&Luk")
KVIST_TEKST(LicensTekst,
            "<h3>Licensbetingelser for Kvistborg</h3>"
            "<p><b>1. Brugsret.</b> Hallund's Software giver dig en ikke-eksklusiv ret til at installere og "
            "bruge Kvistborg på de computere, som du eller din virksomhed råder over, så længe du overholder "
            "disse betingelser.</p>"
            "<p><b>2. Ophavsret.</b> Kvistborg med dokumentation, formularer og kontoplaner tilhører Hallund's "
            "Software og er beskyttet af lov om ophavsret. Du må ikke ændre, oversætte eller adskille "
            "programmet ud over, hvad loven udtrykkeligt tillader.</p>"
            "<p><b>3. Dine data.</b> Regnskaber, kartotekskort, bilag og andre data, som du opretter med "
            "Kvistborg, tilhører dig. Du er selv ansvarlig for at tage sikkerhedskopier af dem.</p>"
            "<p><b>4. Overdragelse.</b> Du må ikke udleje, udlåne eller videresælge brugsretten uden "
            "skriftlig tilladelse fra Hallund's Software.</p>"
            "<p><b>5. Ansvar.</b> Kvistborg leveres, som det er. Hallund's Software er ikke ansvarlig for "
            "tab af data, driftstab, avancetab eller andre indirekte tab ved brug af programmet, og ansvaret "
            "kan ikke overstige det beløb, der er betalt for brugsretten.</p>"
            "<p><b>6. Lovvalg.</b> Betingelserne er underlagt dansk ret.</p>")

// Settings and their dialog.
KVIST_TEKST(VilkaarTilSoegning, "Vilkår til søgning")

// Folders and files at start.
KVIST_TEKST(DatamappenKanIkkeOprettes, "Datamappen %s kan ikke oprettes.")
KVIST_TEKST(SidsteRegnskabKanIkkeAabnes, "Det sidst anvendte regnskab kan ikke åbnes. %s")
KVIST_TEKST(RegnskabsfilenHarIntetNavn,
            "Det sidst anvendte regnskab kan ikke åbnes: filen %s indeholder ikke regnskabets navn (nøglen "
            "\"Navn\").")

// Start-up.
KVIST_TEKST(StandardformularerMangler,
            "Programmets standardformularer kunne ikke kopieres til mappen Formularer, fordi disse filer "
            "mangler eller ikke kan læses: %s.")
KVIST_TEKST(LukRegnskabHandling, "Luk regnskab")
// The settings' calendar and e-mail tabs.
KVIST_TEKST(StartPaamindelsesprogramKnap, "Start påmindelsesprogram")
KVIST_TEKST(LukPaamindelsesprogramKnap, "Luk påmindelsesprogram")
KVIST_TEKST(AdviseringLukket, "%s har lukket adviseringsprogrammet.")
KVIST_TEKST(EmailTekstGruppe, "E-mail tekst ved bilag fremsendt som PDF")
KVIST_TEKST(VaelgSprog, "Vælg sprog")
KVIST_TEKST(EmailTeksterIkkeGemt, "E-mail-teksterne kunne ikke gemmes i %1.")

} // namespace kvist::txt
