-- Removes a cost line and its links. A line changed by another user since it was read is refused;
-- a line that is not stored removes nothing.
CREATE PROCEDURE DC_Cost_del @trans_code, @dcc_type, @iconcurrency AS
SELECT raise_error(50002, 'The cost line was changed by another user')
WHERE EXISTS (SELECT 1 FROM DC_Cost
              WHERE TRANS_Code = @trans_code AND DCC_type = @dcc_type AND iConcurrency <> @iconcurrency);
DELETE FROM DC_Cost_LinkedEmail WHERE TRANS_Code = @trans_code AND DCC_type = @dcc_type;
DELETE FROM DC_Cost WHERE TRANS_Code = @trans_code AND DCC_type = @dcc_type;
