-- Removes a link and its stored file. A link changed since it was read, or removed meanwhile,
-- removes nothing.
CREATE PROCEDURE DC_Cost_LinkedEmail_del @dc_eml_id, @creator, @iconcurrency AS
DELETE FROM DC_Cost_LinkedEmailZip
WHERE DC_EML_ZIP_ID IN (SELECT l.DC_EML_ZIP_ID FROM DC_Cost_LinkedEmail l
                        WHERE l.DC_EML_ID = @dc_eml_id AND l.iConcurrency = @iconcurrency);
DELETE FROM DC_Cost_LinkedEmail WHERE DC_EML_ID = @dc_eml_id AND iConcurrency = @iconcurrency;
