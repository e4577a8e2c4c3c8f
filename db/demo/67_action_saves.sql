-- Demo data of the action saves: an outstanding action that HKELLER (stock department 1) can
-- complete, whose two samples then stand below their minimum, so the minimum-stock warning shows
-- two lines; and the stock movements already booked: the completion of 1006 and a stock
-- manager's correction in the catalogue.

INSERT INTO Vob_Action (AC_code, CCU_VobKey, CNT_Code, SP_VobKey, AT_Code, as_code, ACT_Bulk, ACT_dueDate,
                        ACT_raisedBy, ACT_raisedFor, Z_creation, Z_creator, z_last_upd, z_last_upd_user,
                        iConcurrency) VALUES
    ('1022', 'FR-0002', 'CN-0012', NULL, 7, 2, 0, '2024-04-26', 'MDUBOIS', 'HKELLER', '2024-03-28 09:20:00',
     'MDUBOIS', NULL, NULL, 1);

INSERT INTO Vob_ActionSampleDoc (AC_code, SD_code, CCU_VobKey, PE_Code, ASD_qty, handorfullflag, ASD_comment,
                                 ASD_qty_sent) VALUES
    ('1022', 1002, 'FR-0002', NULL, 2, 'H', 'Pour le showroom de Lille', 0),
    ('1022', 1012, 'FR-0002', 'RENO', 1, 'F', NULL, 0);

INSERT INTO Vob_Memo (MEM_Code, AC_code, Language_Code, MEM_Desc, MEM_Text, Z_creation, Z_creator) VALUES
    ('5', '1022', 'E', 'Showroom samples', 'Showroom samples; the customer collects them on Friday.',
     '2024-03-28 09:20:00', 'MDUBOIS');

UPDATE Q_ID SET ID_Last = 1022 WHERE ID_Key = 'Vob_Action';
UPDATE Q_ID SET ID_Last = 5 WHERE ID_Key = 'Vob_Memo';

INSERT INTO Vob_SampleDoc_Transaction (AC_code, SD_code, SDP_Code, Tran_Qty, Tran_Total, U_Code, Tran_Date) VALUES
    ('1006', 1001, 1, -2, 120, 2, '2024-03-14 10:10:00'),
    (NULL, 1007, 1, -5, 0, 2, '2024-03-12 10:00:00');
