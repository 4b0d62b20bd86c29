// Transfer-file contents for the tests: a rich project whose every text
// holds umlauts, "€", ";", CR LF and TAB, built in memory.
#pragma once

#include "exchange/TransferRecords.h"

#include <string>

namespace korvalin::test {

// The awkward text of every field, with a tag that tells the fields apart.
inline CString Awkward(const char* tag) { return CString(std::string("Ä€;") + tag + "\r\n\tü"); }

// The records are linked by id as in a real file: the work items are 40 and 41, the object, the
// points and the sheet belong to 40, the area to 41, and both measurements to sheet 7. The reader
// tests check many of these values literally, so changing one here means changing it there.
inline TransferFile RichTransferFile()
{
    TransferFile file;
    file.project.record.Name = Awkward("Name");
    file.project.record.Bemerkungen = Awkward("Bem");
    file.project.record.OZ4 = "OZ4";
    file.project.ag.AG1 = Awkward("AG1");
    file.project.ag.AG3 = "AG3";
    file.project.an.AN1 = Awkward("AN1");
    for (int w = 0; w < 2; ++w) {
        TransferWorkItem item;
        item.work.Bauleistung_ID = 40 + w;
        item.work.Name = Awkward("BL");
        item.work.Deckschicht_ID = 34;
        item.deckschicht = "DSK";
        item.work.Tragschicht_ID = 2;
        item.tragschicht = "TDS";
        item.work.Soll_Deckschicht = 4.0f;
        item.work.Soll_Tragschicht = 10.0f;
        item.work.Station_Anfang = 1.25f;
        item.work.Auswertungsdatum = 1700000000;
        item.work.m_ZTVA.Vorschrift = "Eigene ZTV";
        item.work.m_ZTVA.AD_GR_TDS2 = 25.0f;
        item.work.m_ZTVA.ED_DS_PA = 0.5f;
        item.work.m_ZTVT.Vorschrift = "ZTVT-StB";
        // With a value in this field the written line is not taken for an older one, so
        // Tragschicht_ID 2 and the thickness 10 read back where they were set.
        item.abzug.AEP_TS2 = 1.5f;
        item.abzug.Mittel[ABR_GESAMT] = TRUE;
        item.lza = "li;re";
        item.device.Geraetetyp = "Gerät";
        item.waehrung = "EUR";
        file.workItems.push_back(item);
    }
    CBLObjekt object;
    object.Bauleistung_ID = 40;
    object.LfdNr = 1;
    object.Name = Awkward("Obj");
    file.objects.push_back(object);
    TransferArea area;
    area.area.Bauleistung_ID = 41;
    area.area.LfdNr_von = 1.5f;
    area.ag.AG1 = "Bereichs-AG";
    file.areas.push_back(area);
    for (float lfd : {1.0f, 1.5f, 2.0f}) {
        CMesspunkt point;
        point.Bauleistung_ID = 40;
        point.LfdNr = lfd;
        // Gives 0.1, 0.15 and 0.2, different from LfdNr, so the two columns cannot be mixed up
        // unnoticed.
        point.Station = lfd / 10;
        point.LZA = "li";
        file.points.push_back(point);
    }
    TransferSheet sheet;
    sheet.sheet.Bauleistung_ID = 40;
    sheet.sheet.Aufmassblatt_ID = 7;
    sheet.sheet.LfdNr = 1;
    const BYTE types[5] = {1, 0, 8, 9, 0};
    for (int i = 0; i < 5; ++i)
        sheet.sheet.MessType[i] = types[i];
    // Goes together with the device text below: when the file is read back, the flag follows from
    // those fields.
    sheet.hasDevice = true;
    sheet.device.Geraetetyp = "Gerät";
    sheet.gegenpol[0] = "AL 30x50";
    file.sheets.push_back(sheet);
    for (float lfd : {1.0f, 2.0f}) {
        CMessung measurement;
        measurement.Aufmassblatt_ID = 7;
        measurement.LfdNr = lfd;
        // A negative value beside an ordinary 3.25, so both the sign and the decimals have to come
        // through.
        measurement.Schicht[0] = -1.0f;
        measurement.Schicht[1] = 3.25f;
        measurement.Bemerkungen = Awkward("Mes");
        file.measurements.push_back(measurement);
    }
    return file;
}

} // namespace korvalin::test
