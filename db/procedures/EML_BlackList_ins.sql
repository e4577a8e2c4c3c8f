-- Puts an address (domain mark '') or a domain (mark 'X') on an account's black list; an entry
-- that is there already stays as it is.
CREATE PROCEDURE EML_BlackList_ins @EAC_Code, @EBL_Address, @EBL_Domain AS
INSERT INTO EML_BlackList (EAC_Code, EBL_Address, EBL_Domain)
SELECT @EAC_Code, @EBL_Address, @EBL_Domain
WHERE NOT EXISTS (SELECT 1 FROM EML_BlackList B
                  WHERE B.EAC_Code = @EAC_Code AND B.EBL_Address = @EBL_Address AND B.EBL_Domain = @EBL_Domain);
