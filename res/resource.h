// Ids of the program's resources: dialogs and their controls, menus,
// commands, pictures and strings. The values are fixed: the code addresses
// controls and commands by them, and korvalin.rc includes this file.
// A control id may carry one name per dialog that uses it.
#pragma once

// Frame, document template, menus, toolbar, accelerators
#define IDR_MAINFRAME                   128
#define IDR_AUSWERTUNG                  129
#define IDR_AUFMASS                     130
#define IDR_GRID_POPUP                  177

// Pictures
#define IDB_PRODUKT                     168
#define IDB_LEISTE                      181
#define IDI_PFEIL_ZURUECK               134
#define IDI_PFEIL_VOR                   138
// The four arrows are 134 and then 138 to 140, so an icon cannot be found by adding a position to
// the first id.
#define IDI_PFEIL_ANFANG                139
#define IDI_PFEIL_ENDE                  140

// Dialogs and form views
#define IDD_ABOUTBOX                    100
#define IDD_AUSGLEICH                   147
#define IDD_AUSWERTUNG_ORT              148
#define IDD_ABZUG1                      150
#define IDD_UPDATE                      161
#define IDD_VIEW_AUSWAHL                186
// The four wizard steps are 150, 198, 199 and 200. The step after IDD_ABZUG1 is not 151, so code
// that moves between steps has to name the ids.
#define IDD_ABZUG2                      198
#define IDD_ABZUG3                      199
#define IDD_ABZUG4                      200

// Commands of the menus, the toolbar and the accelerators
#define ID_HAUPTMENUE                   32771
// The ID_DB_ ids are scattered among others. A handler for the range 32772 to 32809 would also
// catch ID_DATEI_SPEICHERN (32773) and ID_AUSGLEICH (32798), so they have to be mapped one by one.
#define ID_DB_AUFTRAGNEHMER             32772
#define ID_DATEI_SPEICHERN              32773
#define ID_PROBLEMWERTE_KEY             32775
#define ID_MARKWERT_DOWN                32776
#define ID_DB_LZA                       32777
#define ID_DB_ZTVT                      32783
#define ID_GESAMTER_BEREICH             32784
#define ID_DB_TPD                       32785
#define ID_ABR_BEREICH                  32786
#define ID_DB_GERAETETYP                32787
#define ID_DB_GEGENPOL                  32789
#define ID_OHNE_KOPF                    32790
#define ID_DB_ZTVA                      32791
#define ID_VORGABE_STATION              32792
#define ID_DB_AUFTRAGGEBER              32793
#define ID_VORGABE_LZA                  32794
#define ID_STANDARDWERTE                32795
#define ID_DB_QSNR                      32797
#define ID_AUSGLEICH                    32798
#define ID_ORT_DATUM                    32799
#define ID_ABZUG                        32800
#define ID_BEMERKUNGEN                  32801
#define ID_PROBLEMWERTE                 32802
#define ID_BM_EXPORT                    32803
#define ID_BM_IMPORT                    32804
#define ID_OHNE_AGAN                    32805
#define ID_DB_MESSMETHODE               32806
#define ID_OHNE_AUFGESTELLT_AN          32807
#define ID_OHNE_GEPRUEFT_AG             32808
#define ID_DB_ORT                       32809
#define ID_EXPORT_CSV                   32811
#define ID_VIEW_AUSWERTUNG              32814
#define ID_NIVELLEMENT                  32821
#define ID_COPY_CLIPBOARD               32823
#define ID_LAYOUT_RESET                 32827
// This id lies below 32768, outside the 32771 to 32827 block of the other commands in this group;
// a test for that range misses it.
#define ID_VIEW_NEIGUNG                 16959
// Both names are 32777. The id in a command message cannot tell them apart, so the result depends
// on which handler gets the message, and a switch with a case for each does not compile.
#define ID_MARKWERT_UP                  ID_DB_LZA

// Commands of the grid's context menu
#define ID_GRID_FILLDOWN                30001
// The ids from here to ID_GRID_DUPLICATE are consecutive, 3002 to 3006; ID_GRID_FILLDOWN at 30001
// is outside that range and has to be matched on its own.
#define ID_GRID_COPYROWS                3002
#define ID_GRID_PASTEROWS               3003
#define ID_GRID_DELETEROWS              3004
#define ID_GRID_INSERTEMPTY             3005
#define ID_GRID_DUPLICATE               3006

// Framework commands and strings
#define ID_FILE_NEW                     57600
// MFC uses the same values for the names in this group, for example 0xE101 = 57601 here; code
// written against those numbers stops matching if one is changed.
#define ID_FILE_OPEN                    57601
#define ID_FILE_PRINT_SETUP             57606
#define ID_FILE_PRINT                   57607
#define ID_FILE_PRINT_PREVIEW           57609
#define ID_APP_ABOUT                    57664
#define ID_APP_EXIT                     57665
#define ID_VIEW_TOOLBAR                 59392
#define ID_VIEW_STATUS_BAR              59393
#define AFX_IDS_APP_TITLE               57344
#define AFX_IDS_IDLEMESSAGE             57345
#define ID_INDICATOR_CAPS               59137
#define ID_INDICATOR_NUM                59138
#define AFX_IDP_COMMAND_FAILURE         61705

// Header rows of the measurement grid
#define IDS_GRID_HEADER1                1501
#define IDS_GRID_HEADER2                1502
#define IDS_GRID_HEADER3                1503

// Wizard button "Zurück" (beside IDOK "Weiter" and IDCANCEL "Abbrechen")
#define IDC_ZURUECK                     3

// About box
#define IDC_ABOUT_VERSION               1211
#define IDC_ABOUT_DATUM                 1212

// Database upgrade question
#define IDC_UPDATE_TEXT1                1213
// The status id sits between the two text ids, so the second text is IDC_UPDATE_TEXT1 + 2, not +
// 1.
#define IDC_UPDATE_STATUS               1214
#define IDC_UPDATE_TEXT2                1215
// 1092 is also IDC_AG_NEU_BERECHNEN and IDC_A4_DRUCKVORSCHAU. A control id is looked up within one
// dialog, so the handlers stay apart as long as each is bound to its own dialog.
#define IDC_UPDATE_JA                   1092
#define IDC_UPDATE_NEIN                 1093

// Selection view
#define IDC_LIST_AUFMASSBLAETTER        1000
#define IDC_LIST_BAUMASSNAHMEN          1001
// New and edit ids come in pairs, edit being new + 1: 1005 and 1006 for BM, 1007 and 1008 for BL,
// 1009 and 1010 for AB.
#define IDC_BM_NEU                      1005
#define IDC_BM_BEARBEITEN               1006
#define IDC_BL_NEU                      1007
#define IDC_BL_BEARBEITEN               1008
#define IDC_AB_NEU                      1009
#define IDC_AB_BEARBEITEN               1010
#define IDC_AUSWERTUNG                  1011
#define IDC_BM_LOESCHEN                 1012
#define IDC_BL_LOESCHEN                 1013
#define IDC_AB_LOESCHEN                 1014
#define IDC_COMBO_BAULEISTUNG           1016
#define IDC_BL_INFO                     1017
#define IDC_BM_INFO                     1018
#define IDC_ALLE_AUSDRUCKEN             1019
#define IDC_GRUPPE_AUFMASSBLATT         1229
#define IDC_GRUPPE_BAULEISTUNG          1230
#define IDC_GRUPPE_BAUMASSNAHME         1231

// Compensation dialog
#define IDC_AG_TS1_SOLL                 1062
// Seven groups take five ids each in the order SOLL, IST, MEHR, MINDER, ABR, so a field is the
// SOLL id plus 0 to 4: IDC_AG_TS1_MINDER is 1062 + 3 = 1065. The other groups start at 1067 (BS),
// 1072 (TS2), 1077 (DS), 1098 (OB2), 1103 (OB1) and 1108 (FS).
#define IDC_AG_TS1_IST                  1063
#define IDC_AG_TS1_MEHR                 1064
#define IDC_AG_TS1_MINDER               1065
#define IDC_AG_TS1_ABR                  1066
#define IDC_AG_BS_SOLL                  1067
#define IDC_AG_BS_IST                   1068
#define IDC_AG_BS_MEHR                  1069
#define IDC_AG_BS_MINDER                1070
#define IDC_AG_BS_ABR                   1071
#define IDC_AG_TS2_SOLL                 1072
#define IDC_AG_TS2_IST                  1073
#define IDC_AG_TS2_MEHR                 1074
#define IDC_AG_TS2_MINDER               1075
#define IDC_AG_TS2_ABR                  1076
#define IDC_AG_DS_SOLL                  1077
#define IDC_AG_DS_IST                   1078
#define IDC_AG_DS_MEHR                  1079
#define IDC_AG_DS_MINDER                1080
#define IDC_AG_DS_ABR                   1081
// IDC_AG_BEMERK1 to IDC_AG_BEMERK9 are consecutive, 1082 to 1090, but 10, 11 and 12 are 1093, 1095
// and 1097. Counting on from the first would give 1091 for the tenth, which is IDC_AG_ORT.
#define IDC_AG_BEMERK1                  1082
#define IDC_AG_BEMERK2                  1083
#define IDC_AG_BEMERK3                  1084
#define IDC_AG_BEMERK4                  1085
#define IDC_AG_BEMERK5                  1086
#define IDC_AG_BEMERK6                  1087
#define IDC_AG_BEMERK7                  1088
#define IDC_AG_BEMERK8                  1089
#define IDC_AG_BEMERK9                  1090
#define IDC_AG_ORT                      1091
#define IDC_AG_NEU_BERECHNEN            1092
#define IDC_AG_BEMERK10                 1093
#define IDC_AG_DRUCKVORSCHAU            1094
#define IDC_AG_BEMERK11                 1095
#define IDC_AG_DATUM                    1096
#define IDC_AG_BEMERK12                 1097
#define IDC_AG_OB2_SOLL                 1098
#define IDC_AG_OB2_IST                  1099
#define IDC_AG_OB2_MEHR                 1100
#define IDC_AG_OB2_MINDER               1101
#define IDC_AG_OB2_ABR                  1102
#define IDC_AG_OB1_SOLL                 1103
#define IDC_AG_OB1_IST                  1104
#define IDC_AG_OB1_MEHR                 1105
#define IDC_AG_OB1_MINDER               1106
#define IDC_AG_OB1_ABR                  1107
#define IDC_AG_FS_SOLL                  1108
#define IDC_AG_FS_IST                   1109
#define IDC_AG_FS_MEHR                  1110
#define IDC_AG_FS_MINDER                1111
#define IDC_AG_FS_ABR                   1112
#define IDC_AG_NUR1SCHICHT              1171
#define IDC_AG_ALLESCHICHTEN            1172
#define IDC_AG_OB2_NAME                 1198
#define IDC_AG_OB1_NAME                 1199
// The MISCHGUT ids run DS, BS, TS2, TS1 from 1200 to 1203, not in the TS1, BS, TS2, DS order of
// the value groups, and FS follows at 1205 after IDC_AG_BS_LABEL. Match them by name.
#define IDC_AG_DS_MISCHGUT              1200
#define IDC_AG_BS_MISCHGUT              1201
#define IDC_AG_TS2_MISCHGUT             1202
#define IDC_AG_TS1_MISCHGUT             1203
#define IDC_AG_BS_LABEL                 1204
#define IDC_AG_FS_MISCHGUT              1205
#define IDC_AG_VORSCHRIFT               1206
#define IDC_AG_AUTOMATISCH              1250

// Place and date of the evaluation
#define IDC_AO_ORT                      1091
// 1098 is IDC_AG_OB2_SOLL in the compensation dialog, where the date is 1096 instead; the place is
// 1091 in both. Code serving both dialogs must pick the date id by dialog.
#define IDC_AO_DATUM                    1098

// Deduction wizard, unit prices
#define IDC_A1_WAEHRUNG                 1147
// The price ids run TS1, BS, DS, TS2 from 1149 to 1152, the name ids DS, BS, TS2, TS1 from 1244 to
// 1247. One offset cannot serve both: offset 0 is TS1 for the price and DS for the name.
#define IDC_A1_PREIS_TS1                1149
#define IDC_A1_PREIS_BS                 1150
#define IDC_A1_PREIS_DS                 1151
#define IDC_A1_PREIS_TS2                1152
#define IDC_A1_EINHEIT                  1170
#define IDC_A1_NAME_DS                  1244
#define IDC_A1_NAME_BS                  1245
#define IDC_A1_NAME_TS2                 1246
#define IDC_A1_NAME_TS1                 1247

// Deduction wizard, total areas
#define IDC_A2_FLAECHE_TS1              1152
#define IDC_A2_FLAECHE_BS               1153
#define IDC_A2_FLAECHE_DS               1154
#define IDC_A2_FLAECHE_DECKE            1155
#define IDC_A2_GESAMTFLAECHE            1157
#define IDC_A2_MITTEL_TS1               1172
#define IDC_A2_MITTEL_BS                1173
#define IDC_A2_MITTEL_DS                1174
#define IDC_A2_MITTEL_DECKE             1176
// TS2 has its ids outside the runs of the others, 1205 here and 1249 for the area, so a loop over
// consecutive ids leaves it out.
#define IDC_A2_MITTEL_TS2               1205
#define IDC_A2_FLAECHE_TS2              1249

// Deduction wizard, partial areas
#define IDC_A3_SCROLL                   1144
#define IDC_A3_TEILFLAECHE              1170
#define IDC_A3_TEILFLAECHE_TS1          1171
#define IDC_A3_EINZEL_TS1               1172
#define IDC_A3_EINZEL_BS                1173
#define IDC_A3_EINZEL_DS                1174
#define IDC_A3_EINZEL_GESAMT            1175
#define IDC_A3_EINZEL_DECKE             1176
#define IDC_A3_TEILFLAECHE_BS           1177
#define IDC_A3_TEILFLAECHE_DS           1178
#define IDC_A3_TEILFLAECHE_DECKE        1179
#define IDC_A3_TEILFLAECHE_GESAMT       1180
#define IDC_A3_EINGEGEBEN               1191
#define IDC_A3_ERRECHNET                1192
#define IDC_A3_TEILFLAECHE_TS2          1193
#define IDC_A3_ANZAHL_TS1               1197
#define IDC_A3_ANZAHL_BS                1198
#define IDC_A3_ANZAHL_DS                1199
#define IDC_A3_ANZAHL_DECKE             1200
#define IDC_A3_ANZAHL_GESAMT            1201
#define IDC_A3_ANZAHL_TS2               1202
#define IDC_A3_EINZEL_TS2               1205
#define IDC_A3_KOPF_DECKE               1259
#define IDC_A3_KOPF_GESAMT              1260
// The station ids go up by 5 per row from 1147 to 1167, and the LFDNR ids likewise from 1146 to
// 1166. Station n is 1147 + 5 * (n - 1), so row 3 gives 1157.
#define IDC_A3_STATION1                 1147
#define IDC_A3_LFDNR1                   1146
#define IDC_A3_TS1_1                    1168
#define IDC_A3_TS2_1                    1194
#define IDC_A3_BS_1                     1142
#define IDC_A3_DS_1                     1169
// DECKE and GESAMT go up by 1 per row, 1181 to 1185 and 1186 to 1190, so row n is the first id
// plus n - 1.
#define IDC_A3_DECKE_1                  1181
#define IDC_A3_GESAMT_1                 1186
#define IDC_A3_STATION2                 1152
#define IDC_A3_LFDNR2                   1151
#define IDC_A3_TS1_2                    1149
#define IDC_A3_TS2_2                    1195
#define IDC_A3_BS_2                     1150
#define IDC_A3_DS_2                     1148
#define IDC_A3_DECKE_2                  1182
#define IDC_A3_GESAMT_2                 1187
#define IDC_A3_STATION3                 1157
#define IDC_A3_LFDNR3                   1156
// Two of the five TS1 ids leave the step of 5: rows 2, 4 and 5 have 1149, 1159 and 1164, but row 1
// has 1168 and row 3 has 1249, not the 1154 the step would give. The id has to be looked up by
// row, not computed.
#define IDC_A3_TS1_3                    1249
#define IDC_A3_TS2_3                    1196
#define IDC_A3_BS_3                     1155
#define IDC_A3_DS_3                     1153
#define IDC_A3_DECKE_3                  1183
#define IDC_A3_GESAMT_3                 1188
#define IDC_A3_STATION4                 1162
#define IDC_A3_LFDNR4                   1161
#define IDC_A3_TS1_4                    1159
// The TS2 ids are 1194 to 1196 for the first three rows, then 1203 and 1204; 1197 to 1202 are the
// ANZAHL fields of the same dialog.
#define IDC_A3_TS2_4                    1203
#define IDC_A3_BS_4                     1160
#define IDC_A3_DS_4                     1158
#define IDC_A3_DECKE_4                  1184
#define IDC_A3_GESAMT_4                 1189
#define IDC_A3_STATION5                 1167
#define IDC_A3_LFDNR5                   1166
#define IDC_A3_TS1_5                    1164
#define IDC_A3_TS2_5                    1204
#define IDC_A3_BS_5                     1165
#define IDC_A3_DS_5                     1163
#define IDC_A3_DECKE_5                  1185
#define IDC_A3_GESAMT_5                 1190

// Deduction wizard, result
#define IDC_A4_DRUCKVORSCHAU            1092
#define IDC_A4_SUMME                    1156
// EINZEL and MITTEL each run TS1, BS, DS, DECKE, GESAMT without a gap, 1173 to 1177 and 1178 to
// 1182. The same number is another field in the step before: 1173 is IDC_A3_EINZEL_BS there.
#define IDC_A4_EINZEL_TS1               1173
#define IDC_A4_EINZEL_BS                1174
#define IDC_A4_EINZEL_DS                1175
#define IDC_A4_EINZEL_DECKE             1176
#define IDC_A4_EINZEL_GESAMT            1177
#define IDC_A4_MITTEL_TS1               1178
#define IDC_A4_MITTEL_BS                1179
#define IDC_A4_MITTEL_DS                1180
#define IDC_A4_MITTEL_DECKE             1181
#define IDC_A4_MITTEL_GESAMT            1182
#define IDC_A4_AEP_TS1                  1183
#define IDC_A4_MAX_TS1                  1184
#define IDC_A4_MAX_BS                   1185
#define IDC_A4_MAX_DS                   1186
#define IDC_A4_MAX_DECKE                1187
#define IDC_A4_AEP_BS                   1188
#define IDC_A4_MAX_GESAMT               1189
#define IDC_A4_AEP_DS                   1190
#define IDC_A4_WAEHRUNG1                1191
#define IDC_A4_WAEHRUNG2                1192
#define IDC_A4_WAEHRUNG3                1193
#define IDC_A4_WAEHRUNG4                1194
#define IDC_A4_AEP_DECKE                1195
#define IDC_A4_AEP_GESAMT               1196
// These five are consecutive up to 1201, but the AEP ids are not, so the two have no fixed
// distance: 1197 - 1183 = 14 for TS1, 1198 - 1188 = 10 for BS.
#define IDC_A4_EP_TS1                   1197
#define IDC_A4_EP_BS                    1198
#define IDC_A4_EP_DS                    1199
#define IDC_A4_EP_DECKE                 1200
#define IDC_A4_EP_GESAMT                1201
#define IDC_A4_EP_AEP_MODUS             1202
#define IDC_A4_EP_SUMME_MODUS           1203
#define IDC_A4_AEP_TS2                  1204
#define IDC_A4_EP_TS2                   1205
#define IDC_A4_EINZEL_TS2               1206
#define IDC_A4_WAEHRUNG_AEP             1207
#define IDC_A4_WAEHRUNG_EP              1208
#define IDC_A4_MITTEL_TS2               1209
#define IDC_A4_MAX_TS2                  1210
// The endings swap order among the four headings: DECKE has ERG then EP, GESAMT has EP then ERG.
// Adding 2 to 1261 therefore gives IDC_A4_KOPF_GESAMT_EP, not the ERG heading.
#define IDC_A4_KOPF_DECKE_ERG           1261
#define IDC_A4_KOPF_DECKE_EP            1262
#define IDC_A4_KOPF_GESAMT_EP           1263
#define IDC_A4_KOPF_GESAMT_ERG          1264
