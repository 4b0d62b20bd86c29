// The field tables of the seven sections.
#include "exchange/TransferFormat.h"

#include <iterator>

namespace korvalin::transfer {

namespace {

// Describes field by field how seven kinds of records map to numbered positions in the sections of
// a transfer file. The macros build FieldSpec rows out of a position, a way of writing, a way of
// reading and a function that finds the member in a record; texts may also name a database table
// and column. The rows form one constant table per section, FitsSection checks each table against
// kSections while compiling, and the functions at the end hand the tables out as spans. Since the
// member function takes a mutable record and yields its address, one row can serve both
// directions.
#define KV_REF(R, expr) +[](R& r) -> FieldRef { return &r.expr; }
// For values without a table, column or layer id; those parts of the FieldSpec stay at their
// defaults. Writing and reading are given separately because they differ for many fields: a flag
// such as ProfilNr is Int when written and Bool when read.
#define KV_NUM(R, pos, written, read, expr) FieldSpec<R>{pos, Written::written, ReadAs::read, KV_REF(R, expr)}
// The table and column name the database field behind the text. They need not match the record
// that holds it: the work item's ag.AG1 belongs to "Auftraggeber", not to "Bauleistung". The
// nullptr fills the place of the layer function, which KV_LAYER uses.
#define KV_TXT(R, pos, expr, table, column)                                                                    \
    FieldSpec<R>{pos, Written::Text, ReadAs::Text, KV_REF(R, expr), nullptr, table, column}
// A text that names a built-in table row or a code: no column of its own.
#define KV_NAME(R, pos, expr) FieldSpec<R>{pos, Written::Text, ReadAs::Text, KV_REF(R, expr)}
// A layer thickness, always Tenth and Dec, together with a function that returns the id of the
// layer it belongs to, taken from the same record. Thickness and id have to be paired by hand:
// position 27 joins Soll_Tragschicht to Tragschicht_ID, position 173 joins Soll_Tragschicht2 to
// Tragschicht2_ID.
#define KV_LAYER(R, pos, expr, layerId)                                                                        \
    FieldSpec<R>{pos, Written::Tenth, ReadAs::Dec, KV_REF(R, expr), +[](const R& r) -> SHORT { return r.layerId; }}

using P = TransferProject;
// Sorted by position, not by subject: AG1 and AG2 stand at 1 and 2, AG3 at 12. The client and
// contractor texts are read from ag and an, which TransferCollector::Project fills from the
// project record. The rows end at 13, while the section has 20 fields.
constexpr FieldSpec<P> kProject[] = {
    KV_TXT(P, 0, record.Name, "Baumassnahme", "Name"),
    KV_TXT(P, 1, ag.AG1, "Auftraggeber", "AG1"),
    KV_TXT(P, 2, ag.AG2, "Auftraggeber", "AG2"),
    KV_TXT(P, 3, an.AN1, "Auftragnehmer", "AN1"),
    KV_TXT(P, 4, an.AN2, "Auftragnehmer", "AN2"),
    KV_TXT(P, 5, record.Kostenstelle, "Baumassnahme", "Kostenstelle"),
    KV_TXT(P, 6, record.OZ1, "Baumassnahme", "OZ1"),
    KV_TXT(P, 7, record.OZ2, "Baumassnahme", "OZ2"),
    KV_TXT(P, 8, record.OZ3, "Baumassnahme", "OZ3"),
    KV_TXT(P, 9, record.Bemerkungen, "Baumassnahme", "Bemerkungen"),
    KV_TXT(P, 10, record.OZ4, "Baumassnahme", "OZ4"),
    KV_TXT(P, 11, record.OZ5, "Baumassnahme", "OZ5"),
    KV_TXT(P, 12, ag.AG3, "Auftraggeber", "AG3"),
    KV_TXT(P, 13, an.AN3, "Auftragnehmer", "AN3"),
};

using W = TransferWorkItem;
// For texts held in the work item itself. The column name is the member's name turned into a
// string, so KV_WTXT(7, OZ1) means work.OZ1 and column "OZ1"; renaming the member would silently
// change the column as well.
#define KV_WTXT(pos, member) KV_TXT(W, pos, work.member, "Bauleistung", #member)
// Shortens the path to the members of work.m_ZTVA; the way of writing and reading is still chosen
// for each row.
#define KV_ZTVA(pos, written, read, member) KV_NUM(W, pos, written, read, work.m_ZTVA.member)
// The position is stated in each row and is not the index in the array: nothing stands at 30, so
// kWorkItem[30] is the row for position 31. Further gaps lie at 46, 74 to 78, 84 to 93, 116 to 122
// and 125 to 134. Code that walks the table has to go by pos, and a row put into a gap moves no
// other field. Soll_Abi2 at 26 is marked Empty for writing but Dec for reading. Values from the
// deduction record begin at 135, with some of the second base course's fields following from 168
// on.
constexpr FieldSpec<W> kWorkItem[] = {
    KV_NUM(W, 0, Int, Int, work.Bauleistung_ID),
    KV_WTXT(1, Name),
    KV_TXT(W, 2, ag.AG1, "Auftraggeber", "AG1"),
    KV_TXT(W, 3, ag.AG2, "Auftraggeber", "AG2"),
    KV_TXT(W, 4, an.AN1, "Auftragnehmer", "AN1"),
    KV_TXT(W, 5, an.AN2, "Auftragnehmer", "AN2"),
    KV_WTXT(6, Kostenstelle),
    KV_WTXT(7, OZ1),
    KV_WTXT(8, OZ2),
    KV_WTXT(9, OZ3),
    KV_TXT(W, 10, lza, "Lage_zur_Achse", "LZA"),
    KV_TXT(W, 11, qsnr, "QSNr", "QSNr"),
    KV_NUM(W, 12, Int, Bool, work.ProfilNr),
    KV_NUM(W, 13, Int, Bool, work.PlusNotation),
    KV_NUM(W, 14, Int, Bool, work.Baulos.GrossesBaulos),
    KV_NUM(W, 15, Int, Bool, work.AB_ohne_LfdNr),
    KV_NUM(W, 16, Int, Bool, work.Ausgleich_nur1Schicht),
    KV_NUM(W, 17, Int, Bool, work.autom_Berechnung),
    KV_NUM(W, 18, Dec3, Dec, work.Station_Anfang),
    KV_NUM(W, 19, Dec3, Dec, work.Station_Ende),
    KV_NUM(W, 20, Int, Int, work.Station_Abstand),
    KV_NAME(W, 21, deckschicht),
    KV_NAME(W, 22, binderschicht),
    KV_NAME(W, 23, tragschicht),
    KV_LAYER(W, 24, work.Soll_Deckschicht, work.Deckschicht_ID),
    KV_LAYER(W, 25, work.Soll_Abi1, work.Binderschicht_ID),
    KV_NUM(W, 26, Empty, Dec, work.Soll_Abi2),
    KV_LAYER(W, 27, work.Soll_Tragschicht, work.Tragschicht_ID),
    KV_NUM(W, 28, Tenth, Dec, work.AD_Deckschicht),
    KV_NUM(W, 29, Tenth, Dec, work.AD_Abi1),
    KV_NUM(W, 31, Tenth, Dec, work.AD_Tragschicht),
    KV_TXT(W, 32, device.Geraetetyp, "Geraetetyp", "Geraetetyp"),
    KV_TXT(W, 33, gegenpol, "Gegenpol", "Gegenpol"),
    KV_WTXT(34, Auswertungsort),
    KV_NUM(W, 35, Int, Int, work.Auswertungsdatum),
    KV_WTXT(36, Bemerkungen),
    KV_TXT(W, 37, messmethode, "Messmethode", "Messmethode"),
    KV_NUM(W, 38, Dec1, Dec, work.Rautiefe),
    KV_NUM(W, 39, Int, Int, work.RautiefeOK),
    KV_NUM(W, 40, Int, Int, work.BlOld),
    KV_WTXT(41, OZ4),
    KV_WTXT(42, OZ5),
    KV_NUM(W, 43, Int, Int, work.Baulos.BaulosTyp),
    KV_NUM(W, 44, Dec1, Dec, work.Baulos.BaulosM2),
    KV_NUM(W, 45, Int, Int, work.Flags),
    KV_WTXT(47, Name_OB1),
    KV_WTXT(48, Name_OB2),
    KV_NUM(W, 49, Dec2, Dec, work.Soll_OB1),
    KV_NUM(W, 50, Dec2, Dec, work.Soll_OB2),
    KV_NUM(W, 51, Dec2, Dec, work.Ist_OB1),
    KV_NUM(W, 52, Dec2, Dec, work.Ist_OB2),
    KV_NUM(W, 53, Dec2, Dec, work.AD_OB1),
    KV_NUM(W, 54, Dec2, Dec, work.AD_OB2),
    KV_WTXT(55, AD_Ort),
    KV_NUM(W, 56, Int, Int, work.AD_Datum),
    KV_WTXT(57, AD_Bemerk1),
    KV_WTXT(58, AD_Bemerk2),
    KV_WTXT(59, AD_Bemerk3),
    KV_WTXT(60, AD_Bemerk4),
    KV_WTXT(61, AD_Bemerk5),
    KV_WTXT(62, AD_Bemerk6),
    KV_WTXT(63, AD_Bemerk7),
    KV_WTXT(64, AD_Bemerk8),
    KV_WTXT(65, AD_Bemerk9),
    KV_WTXT(66, AD_Bemerk10),
    KV_WTXT(67, AD_Bemerk11),
    KV_WTXT(68, AD_Bemerk12),
    KV_TXT(W, 69, ag.AG3, "Auftraggeber", "AG3"),
    KV_TXT(W, 70, an.AN3, "Auftragnehmer", "AN3"),
    KV_TXT(W, 71, device.Geraetename, "Geraetetyp", "Geraetename"),
    KV_TXT(W, 72, device.Lastcalib, "Geraetetyp", "Lastcalib"),
    KV_TXT(W, 73, device.Info, "Geraetetyp", "Info"),
    KV_TXT(W, 79, work.m_ZTVT.Vorschrift, "ZTVT", "Vorschrift"),
    KV_TXT(W, 80, work.m_ZTVT.Fassung, "ZTVT", "Fassung"),
    KV_NUM(W, 81, Int, Bool, work.m_ZTVT.eigene_Def),
    KV_NUM(W, 82, Dec3, Dec, work.m_ZTVT.ED_ATS),
    KV_NUM(W, 83, Dec3, Dec, work.m_ZTVT.AD_ATS),
    KV_TXT(W, 94, work.m_ZTVA.Vorschrift, "ZTV_Asphalt", "Vorschrift"),
    KV_TXT(W, 95, work.m_ZTVA.Fassung, "ZTV_Asphalt", "Fassung"),
    KV_ZTVA(96, Int, Bool, eigene_Def),
    KV_ZTVA(97, Dec3, Dec, vergueteter_ME),
    KV_ZTVA(98, Dec3, Dec, ED_DEBIATS),
    KV_ZTVA(99, Dec3, Dec, ED_DEATS),
    KV_ZTVA(100, Dec3, Dec, ED_DEBI),
    KV_ZTVA(101, Dec3, Dec, ED_DE),
    KV_ZTVA(102, Dec3, Dec, ED_TDS),
    KV_ZTVA(103, Dec3, Dec, AD_GR_DEBIATS),
    KV_ZTVA(104, Dec3, Dec, AD_GR_DEATS),
    KV_ZTVA(105, Dec3, Dec, AD_GR_DEBI),
    KV_ZTVA(106, Dec3, Keep, AD_GR_DE),
    KV_ZTVA(107, Dec3, Dec, AD_GR_TDS),
    KV_ZTVA(108, Dec3, Dec, AD_KL_DEBIATS),
    KV_ZTVA(109, Dec3, Dec, AD_KL_DEATS),
    KV_ZTVA(110, Dec3, Dec, AD_KL_DEBI),
    KV_ZTVA(111, Dec3, Dec, AD_KL_DE),
    KV_ZTVA(112, Dec3, Dec, AD_KL_TDS),
    KV_ZTVA(113, Int, Int, def_ZTVT_ID),
    KV_ZTVA(114, Dec3, Keep, AD_KL_DE3),
    KV_ZTVA(115, Dec3, Keep, AD_KL_DE4),
    KV_TXT(W, 123, tpd.Vorschrift, "TPD", "Vorschrift"),
    KV_TXT(W, 124, tpd.Fassung, "TPD", "Fassung"),
    KV_NUM(W, 135, Int, Bool, abzug.Ausgleich_nur1Schicht),
    KV_NUM(W, 136, Dec2, Dec, abzug.AEP_TS),
    KV_NUM(W, 137, Dec2, Dec, abzug.AEP_BS),
    KV_NUM(W, 138, Dec2, Dec, abzug.AEP_DS),
    KV_NUM(W, 139, Dec2, Dec, abzug.Flaeche_GesamtesLos),
    KV_NUM(W, 140, Dec2, Dec, abzug.Flaeche_TS),
    KV_NUM(W, 141, Dec2, Dec, abzug.Flaeche_BS),
    KV_NUM(W, 142, Dec2, Dec, abzug.Flaeche_DS),
    KV_NUM(W, 143, Dec2, Dec, abzug.Flaeche_Decke),
    KV_NUM(W, 144, Dec2, Dec, abzug.Teilflaeche_GesamtesLos),
    KV_NUM(W, 145, Dec2, Dec, abzug.Teilflaeche_TS),
    KV_NUM(W, 146, Dec2, Dec, abzug.Teilflaeche_BS),
    KV_NUM(W, 147, Dec2, Dec, abzug.Teilflaeche_DS),
    KV_NUM(W, 148, Dec2, Dec, abzug.Teilflaeche_Decke),
    KV_NUM(W, 149, Dec2, Dec, abzug.Teilflaeche_DeckePlusTS),
    KV_NAME(W, 150, waehrung),
    KV_NUM(W, 151, Int, Bool, abzug.Mittel[ABR_TS]),
    KV_NUM(W, 152, Int, Bool, abzug.Mittel[ABR_BS]),
    KV_NUM(W, 153, Int, Bool, abzug.Mittel[ABR_DS]),
    KV_NUM(W, 154, Int, Bool, abzug.Mittel[ABR_DECKE]),
    KV_NUM(W, 155, Int, Bool, abzug.Mittel[ABR_GESAMT]),
    KV_NUM(W, 156, Int, Bool, abzug.Einzel[ABR_TS]),
    KV_NUM(W, 157, Int, Bool, abzug.Einzel[ABR_BS]),
    KV_NUM(W, 158, Int, Bool, abzug.Einzel[ABR_DS]),
    KV_NUM(W, 159, Int, Bool, abzug.Einzel[ABR_DECKE]),
    KV_NUM(W, 160, Int, Bool, abzug.Einzel[ABR_GESAMT]),
    KV_NUM(W, 161, Int, Bool, abzug.Teilflaeche_berechnen),
    KV_NUM(W, 162, Int, Int, abzug.Anz[ABR_TS]),
    KV_NUM(W, 163, Int, Int, abzug.Anz[ABR_BS]),
    KV_NUM(W, 164, Int, Int, abzug.Anz[ABR_DS]),
    KV_NUM(W, 165, Int, Int, abzug.Anz[ABR_DECKE]),
    KV_NUM(W, 166, Int, Int, abzug.Anz[ABR_GESAMT]),
    KV_NUM(W, 167, Int, Bool, abzug.EP_berechnen),
    KV_NUM(W, 168, Dec2, Dec, abzug.AEP_TS2),
    KV_NUM(W, 169, Dec2, Dec, abzug.Flaeche_TS2),
    KV_NUM(W, 170, Dec2, Dec, abzug.Teilflaeche_TS2),
    KV_NAME(W, 171, tragschicht2),
    KV_NAME(W, 172, fundschicht),
    KV_LAYER(W, 173, work.Soll_Tragschicht2, work.Tragschicht2_ID),
    KV_LAYER(W, 174, work.Soll_Fundschicht, work.Fundschicht_ID),
    KV_NUM(W, 175, Tenth, Dec, work.AD_Tragschicht2),
    KV_NUM(W, 176, Tenth, Dec, work.AD_Fundchicht),
    KV_NUM(W, 177, Int, Bool, abzug.Mittel[ABR_TS2]),
    KV_NUM(W, 178, Int, Bool, abzug.Einzel[ABR_TS2]),
    KV_NUM(W, 179, Int, Bool, work.DeckSchicht48),
    KV_NUM(W, 180, Int, Int, work.SpAuswertung),
    KV_ZTVA(181, Dec6, Keep, AD_GR_DS_PA),
    KV_ZTVA(182, Dec6, Keep, AD_GR_TDS2),
    KV_ZTVA(183, Dec6, Keep, ED_DS_PA),
    KV_ZTVA(184, Dec6, Keep, AD_KL_DS_PA),
    KV_ZTVA(185, Dec6, Keep, AD_GR_DS_PA),
    KV_ZTVA(186, Dec6, Keep, ED_TS),
    KV_ZTVA(187, Dec6, Keep, AD_GR_TS),
    KV_ZTVA(188, Dec6, Keep, AD_KL_TS),
    KV_ZTVA(189, Dec6, Keep, CM_KL_DS_BS_TS),
    KV_ZTVA(190, Dec6, Keep, CM_KL_DS_TS),
    KV_ZTVA(191, Dec6, Keep, CM_KL_TS),
    KV_ZTVA(192, Dec6, Keep, ED_TS),
    KV_ZTVA(193, Int, Keep, OptZTVA_2026),
    KV_ZTVA(194, Int, Keep, Option1),
    KV_ZTVA(195, Dec6, Keep, vergueteter_ME_R),
};
#undef KV_WTXT
#undef KV_ZTVA

using O = CBLObjekt;
// Position 0 holds the id of the work item the object belongs to, the same number that kWorkItem
// has at its position 0. LfdNr is an Int here, whereas areas, points and measurements use Dec1 for
// theirs. Rows end at 6 of 17 fields.
constexpr FieldSpec<O> kObject[] = {
    KV_NUM(O, 0, Int, Int, Bauleistung_ID),
    KV_NUM(O, 1, Int, Int, LfdNr),
    KV_TXT(O, 2, Name, "Objekt", "Name"),
    KV_NUM(O, 3, Dec3, Dec, Station_Anfang),
    KV_NUM(O, 4, Dec3, Dec, Station_Ende),
    KV_TXT(O, 5, LZA, "Objekt", "LZA"),
    KV_NUM(O, 6, Int, Bool, Messwerte_erfassen),
};

using A = TransferArea;
// Mixes members of the area with the client and contractor records that TransferCollector::Area
// looked up, which is why the paths start with area, ag or an. The area's own AbrBer_ID has no
// row; Bauleistung_ID at 0 gives the link to the work item.
constexpr FieldSpec<A> kArea[] = {
    KV_NUM(A, 0, Int, Int, area.Bauleistung_ID),
    KV_TXT(A, 1, ag.AG1, "Auftraggeber", "AG1"),
    KV_TXT(A, 2, ag.AG2, "Auftraggeber", "AG2"),
    KV_TXT(A, 3, an.AN1, "Auftragnehmer", "AN1"),
    KV_TXT(A, 4, an.AN2, "Auftragnehmer", "AN2"),
    KV_NUM(A, 5, Dec1, Dec, area.LfdNr_von),
    KV_NUM(A, 6, Dec1, Dec, area.LfdNr_bis),
    KV_TXT(A, 7, area.Kostenstelle, "Abrechnungsbereich", "Kostenstelle"),
    KV_TXT(A, 8, area.OZ1, "Abrechnungsbereich", "OZ1"),
    KV_TXT(A, 9, area.OZ2, "Abrechnungsbereich", "OZ2"),
    KV_TXT(A, 10, area.OZ3, "Abrechnungsbereich", "OZ3"),
    KV_NUM(A, 11, Dec3, Dec, area.Station_Anfang),
    KV_NUM(A, 12, Dec3, Dec, area.Station_Ende),
    KV_TXT(A, 13, area.Bemerkungen, "Abrechnungsbereich", "Bemerkungen"),
    KV_TXT(A, 14, ag.AG3, "Auftraggeber", "AG3"),
    KV_TXT(A, 15, an.AN3, "Auftragnehmer", "AN3"),
};

using M = CMesspunkt;
// The surface values are addressed by the ABR_ constants, not by their order in the file: ABR_TS
// to ABR_GESAMT fill 4 to 8, and ABR_TS2 comes only at 10, after the remarks. A loop over Flaeche
// could therefore not replace these rows.
constexpr FieldSpec<M> kPoint[] = {
    KV_NUM(M, 0, Int, Int, Bauleistung_ID),
    KV_NUM(M, 1, Dec1, Dec, LfdNr),
    KV_NUM(M, 2, Dec3, Dec, Station),
    KV_TXT(M, 3, LZA, "Messpunkt", "LZA"),
    KV_NUM(M, 4, Dec3, Dec, Flaeche[ABR_TS]),
    KV_NUM(M, 5, Dec3, Dec, Flaeche[ABR_BS]),
    KV_NUM(M, 6, Dec3, Dec, Flaeche[ABR_DS]),
    KV_NUM(M, 7, Dec3, Dec, Flaeche[ABR_DECKE]),
    KV_NUM(M, 8, Dec3, Dec, Flaeche[ABR_GESAMT]),
    KV_TXT(M, 9, Bemerkungen, "Messpunkt", "Bemerkungen"),
    KV_NUM(M, 10, Dec3, Dec, Flaeche[ABR_TS2]),
};

using S = TransferSheet;
// Does for the sheet what KV_WTXT does for the work item, with the same tie between member name
// and column name.
#define KV_STXT(pos, member) KV_TXT(S, pos, sheet.member, "Aufmassblatt", #member)
// Carries two ids: the work item's at 0 and the sheet's own at 1, to which the measurements refer.
// The five MessType slots at 13 to 17 and the five gegenpol texts at 22 to 26 run in step, so slot
// 2 has its type at 15 and its text at 24. The device and gegenpol texts come from the lookups in
// TransferCollector::Sheet, not from the sheet record.
constexpr FieldSpec<S> kSheet[] = {
    KV_NUM(S, 0, Int, Int, sheet.Bauleistung_ID),
    KV_NUM(S, 1, Int, Int, sheet.Aufmassblatt_ID),
    KV_NUM(S, 2, Int, Int, sheet.LfdNr),
    KV_STXT(3, Teilleistung1),
    KV_STXT(4, Teilleistung2),
    KV_STXT(5, Teilleistung3),
    KV_NUM(S, 6, Dec3, Dec, sheet.Station_Anfang),
    KV_NUM(S, 7, Dec3, Dec, sheet.Station_Ende),
    KV_STXT(8, Ort),
    KV_NUM(S, 9, Int, Int, sheet.aufgestellt_am),
    KV_STXT(10, Bemerkungen),
    KV_NUM(S, 11, Int, Int, sheet.LastKalDate),
    KV_NUM(S, 12, Int, Int, sheet.PruefOK),
    KV_NUM(S, 13, Int, Keep, sheet.MessType[0]),
    KV_NUM(S, 14, Int, Keep, sheet.MessType[1]),
    KV_NUM(S, 15, Int, Keep, sheet.MessType[2]),
    KV_NUM(S, 16, Int, Keep, sheet.MessType[3]),
    KV_NUM(S, 17, Int, Keep, sheet.MessType[4]),
    KV_TXT(S, 18, device.Geraetetyp, "Geraetetyp", "Geraetetyp"),
    KV_TXT(S, 19, device.Geraetename, "Geraetetyp", "Geraetename"),
    KV_TXT(S, 20, device.Lastcalib, "Geraetetyp", "Lastcalib"),
    KV_TXT(S, 21, device.Info, "Geraetetyp", "Info"),
    KV_TXT(S, 22, gegenpol[0], "Gegenpol", "Gegenpol"),
    KV_TXT(S, 23, gegenpol[1], "Gegenpol", "Gegenpol"),
    KV_TXT(S, 24, gegenpol[2], "Gegenpol", "Gegenpol"),
    KV_TXT(S, 25, gegenpol[3], "Gegenpol", "Gegenpol"),
    KV_TXT(S, 26, gegenpol[4], "Gegenpol", "Gegenpol"),
};
#undef KV_STXT

using E = CMessung;
// Position 0 refers to the sheet, not to the work item, so a measurement finds its work item
// through the sheet alone. The remarks at 5 split the layers: slots 0 to 2 stand at 2 to 4, slots
// 3 and 4 at 6 and 7.
constexpr FieldSpec<E> kMeasurement[] = {
    KV_NUM(E, 0, Int, Int, Aufmassblatt_ID),
    KV_NUM(E, 1, Dec1, Dec, LfdNr),
    KV_NUM(E, 2, Dec3, Dec, Schicht[0]),
    KV_NUM(E, 3, Dec3, Dec, Schicht[1]),
    KV_NUM(E, 4, Dec3, Dec, Schicht[2]),
    KV_TXT(E, 5, Bemerkungen, "Messung", "Bemerkungen"),
    KV_NUM(E, 6, Dec3, Dec, Schicht[3]),
    KV_NUM(E, 7, Dec3, Dec, Schicht[4]),
};

// Positions rise strictly and stay below the section's field count.
template <typename R, size_t N>
constexpr bool FitsSection(const FieldSpec<R> (&fields)[N], Section section)
{
    // The first test keeps a row inside the section: with 20 fields, 19 is the highest position
    // allowed. The second compares with the row before, so a repeated position fails as well as
    // one out of order; the first row has no predecessor and skips it.
    for (size_t i = 0; i < N; ++i)
        if (fields[i].pos >= kSections[section].fieldCount || (i > 0 && fields[i].pos <= fields[i - 1].pos))
            return false;
    return true;
}

// The literal counts pin the layout from this side too: changing a fieldCount in kSections stops
// the build here until the table has been looked at. A table may end early, as this one does at 13
// of 20, without failing.
static_assert(kSections[SECTION_BAUMASSNAHME].fieldCount == 20 && FitsSection(kProject, SECTION_BAUMASSNAHME));
// 196 fields make 195 the last possible position, and the work item's table does reach it.
static_assert(kSections[SECTION_BAULEISTUNGEN].fieldCount == 196 && FitsSection(kWorkItem, SECTION_BAULEISTUNGEN));
static_assert(kSections[SECTION_OBJEKTE].fieldCount == 17 && FitsSection(kObject, SECTION_OBJEKTE));
static_assert(kSections[SECTION_ABRBEREICHE].fieldCount == 24 && FitsSection(kArea, SECTION_ABRBEREICHE));
static_assert(kSections[SECTION_MESSPUNKTE].fieldCount == 20 && FitsSection(kPoint, SECTION_MESSPUNKTE));
static_assert(kSections[SECTION_AUFMASSBLAETTER].fieldCount == 31 && FitsSection(kSheet, SECTION_AUFMASSBLAETTER));
// The largest position here is 7, so 8 to 15 have no row.
static_assert(kSections[SECTION_MESSUNGEN].fieldCount == 16 && FitsSection(kMeasurement, SECTION_MESSUNGEN));
// The work item's last field is its last position.
static_assert(kWorkItem[std::size(kWorkItem) - 1].pos == 195);

} // namespace

// The tables are private to this source, so these functions are the way to reach them from
// outside. A span copies nothing and stays valid for the whole run, as the arrays are constants
// with static storage. Its size is the number of rows, not the section's field count: 14 for the
// project against 20 fields.
std::span<const FieldSpec<TransferProject>> ProjectFields() { return kProject; }
std::span<const FieldSpec<TransferWorkItem>> WorkItemFields() { return kWorkItem; }
std::span<const FieldSpec<CBLObjekt>> ObjectFields() { return kObject; }
std::span<const FieldSpec<TransferArea>> AreaFields() { return kArea; }
std::span<const FieldSpec<CMesspunkt>> PointFields() { return kPoint; }
std::span<const FieldSpec<TransferSheet>> SheetFields() { return kSheet; }
std::span<const FieldSpec<CMessung>> MeasurementFields() { return kMeasurement; }

} // namespace korvalin::transfer
