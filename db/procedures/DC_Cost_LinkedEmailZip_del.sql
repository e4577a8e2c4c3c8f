-- Removes the stored files linked to one cost line; the link rows go with the line itself.
CREATE PROCEDURE DC_Cost_LinkedEmailZip_del @trans_code, @dcc_type AS
DELETE FROM DC_Cost_LinkedEmailZip
WHERE DC_EML_ZIP_ID IN (SELECT l.DC_EML_ZIP_ID FROM DC_Cost_LinkedEmail l
                        WHERE l.TRANS_Code = @trans_code AND l.DCC_type = @dcc_type);
